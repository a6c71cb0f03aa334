/*
 * Turns text or a file into a document tree that has passed the program's checks, or into null
 * with an error text. ParseFile reads the whole file and passes its bytes to ParseText, which
 * parses them and leaves the verdict to CheckParsed; ReadStream and KeepStream serve parsing from
 * an open C stream.
 */
#include "platform/xml/XmlParser.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"

namespace kd::xml {

// Takes the tree over, so a refused one is freed on return. The null test must stay first, since
// the entity check dereferences the document.
DocPtr CheckParsed(const xmlParserCtxt& context, DocPtr doc, const std::string& reported, std::string& error) {
    // The processor refuses undeclared namespace prefixes, which libxml2
    // only reports.
    if (!doc || !context.wellFormed || !context.nsWellFormed) {
        error = !reported.empty() ? reported : "the document is not well formed";
        return nullptr;
    }
    if (XmlLibrary::DeclaresEntities(*doc)) {
        error = "the document declares entities";
        return nullptr;
    }
    return doc;
}

std::string CannotRead(const std::filesystem::path& path) { return Utf8ToCp1251("cannot read " + path.string()); }

int KeepStream(void*) { return 0; }

int ReadStream(void* stream, char* buffer, int length) {
    std::FILE* const file = static_cast<std::FILE*>(stream);
    const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
    // Bytes read before an error are still delivered; the error is told once a call reads nothing.
    // Zero without an error means end of file.
    return read == 0 && std::ferror(file) ? -1 : static_cast<int>(read);
}

DocPtr ParseText(std::string_view text, bool forceCp1251, const std::string& baseUrl, std::string& error) {
    XmlLibrary::Ensure();
    error.clear();
    // xmlCtxtReadMemory takes the length as an int, so a larger size would not survive the cast
    // below.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "document too large";
        return nullptr;
    }
    ErrorCapture capture;
    ParserContextPtr context(xmlNewParserCtxt());
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    // XML_PARSE_IGNORE_ENC keeps a declaration such as UTF-8 from overriding the encoding passed
    // below.
    const int options = XmlLibrary::kParseOptions | (forceCp1251 ? XML_PARSE_IGNORE_ENC : 0);
    DocPtr doc(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()),
                                 baseUrl.empty() ? nullptr : baseUrl.c_str(),
                                 forceCp1251 ? XmlLibrary::kCp1251Name : nullptr, options));
    return CheckParsed(*context, std::move(doc), capture.HasError() ? capture.Text() : std::string(), error);
}

DocPtr ParseFile(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    try {
        std::ifstream file(path, std::ios::binary);
        if (file)
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!file)
            throw std::ios_base::failure("cannot open");
    } catch (const std::ios_base::failure&) { // the stream library throws on read errors
        error = CannotRead(path);
        return nullptr;
    }
    return ParseText(bytes, false, path.string(), error);
}

} // namespace kd::xml
