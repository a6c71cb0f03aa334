#include "platform/xml/XmlLibrary.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/documents.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlErrorCapture.h"

namespace kd {

namespace {

xmlCharEncodingHandler* gCp1251 = nullptr;
xsltSecurityPrefs* gSecurity = nullptr;
xsltDocLoaderFunc gLibraryLoader = nullptr;

// Each byte's character as UTF-8: its length and bytes.
struct Utf8Of {
    unsigned char size;
    unsigned char bytes[3];
};

const std::array<Utf8Of, 256>& Utf8Table() {
    static const std::array<Utf8Of, 256> table = [] {
        std::array<Utf8Of, 256> made {};
        for (int byte = 0; byte < 256; ++byte) {
            const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
            Utf8Of& entry = made[static_cast<std::size_t>(byte)];
            entry.size = static_cast<unsigned char>(utf8.size());
            std::memcpy(entry.bytes, utf8.data(), utf8.size());
        }
        return made;
    }();
    return table;
}

// Windows-1251 to UTF-8. Every byte has a character, so only a full output
// stops the conversion early; libxml2 calls again for the rest.
int Cp1251ToUtf8Chunk(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
    if (in == nullptr) {
        *outLength = 0;
        *inLength = 0;
        return 0;
    }
    const std::array<Utf8Of, 256>& table = Utf8Table();
    // The lengths in locals: stores through `out` may alias them otherwise.
    const int inSize = *inLength;
    const int outSize = *outLength;
    int read = 0;
    int written = 0;
    while (read < inSize) {
        // Runs of ASCII, which most of the program's text is, eight bytes
        // at a time.
        while (inSize - read >= 8 && outSize - written >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in + read, sizeof word);
            if ((word & 0x8080808080808080u) != 0)
                break;
            std::memcpy(out + written, &word, sizeof word);
            read += 8;
            written += 8;
        }
        if (read == inSize)
            break;
        const Utf8Of& c = table[in[read]];
        if (written + c.size > outSize)
            break;
        for (int i = 0; i < c.size; ++i)
            out[written++] = c.bytes[i];
        ++read;
    }
    *inLength = read;
    *outLength = written;
    return written;
}

// UTF-8 (always well formed: it comes from libxml2) to Windows-1251. A
// character the code page lacks returns -2 with the bytes before it consumed;
// libxml2 then writes a character reference in its place.
int Utf8ToCp1251Chunk(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
    if (in == nullptr) {
        *outLength = 0;
        *inLength = 0;
        return 0;
    }
    int read = 0;
    int written = 0;
    int result = 0;
    while (read < *inLength && written < *outLength) {
        const unsigned char lead = in[read];
        int size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (read + size > *inLength)
            break; // the rest of the character comes with the next chunk
        char32_t c = size == 1 ? lead : lead & (0x3F >> (size - 1));
        for (int i = 1; i < size; ++i)
            c = (c << 6) | (in[read + i] & 0x3F);
        const int byte = UnicodeToCp1251(c);
        if (byte < 0) {
            result = -2;
            break;
        }
        out[written++] = static_cast<unsigned char>(byte);
        read += size;
    }
    *inLength = read;
    *outLength = written;
    return result < 0 ? result : written;
}

// Documents that style sheets pull in (document(), xsl:import, xsl:include)
// are parsed by the same rules as ours, whatever options libxslt asks for.
xmlDocPtr LoadDocumentSafely(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type) {
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE);
    options |= XmlLibrary::kParseOptions;
    xmlDocPtr doc = gLibraryLoader(uri, dict, options, context, type);
    if (doc != nullptr && XmlLibrary::DeclaresEntities(*doc)) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

bool HasEntries(void* table)
{
    return table != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0;
}

void SetUp() {
    xmlInitParser();
    // Threads that touch libxml2 later start with these sinks; ErrorCapture
    // collects what they receive.
    xmlThrDefSetStructuredErrorFunc(nullptr, &xml::ErrorCapture::OnStructuredError);
    xmlThrDefSetGenericErrorFunc(nullptr, &xml::ErrorCapture::OnGenericError);

    // Registered under the upper-cased name, which is how libxml2 looks
    // names up before it asks the C library.
    gCp1251 = xmlNewCharEncodingHandler(XmlLibrary::kCp1251Name, Cp1251ToUtf8Chunk, Utf8ToCp1251Chunk);
    xmlAddEncodingAlias(XmlLibrary::kCp1251Name, "CP1251");

    xsltInit();
    // libxslt keeps one process-wide sink; messages go to the capture of the
    // thread that raised them.
    xsltSetGenericErrorFunc(nullptr, &xml::ErrorCapture::OnGenericError);

    gSecurity = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(gSecurity, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(gSecurity, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(gSecurity, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(gSecurity, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(gSecurity);

    gLibraryLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(&LoadDocumentSafely);
}

} // namespace

void XmlLibrary::Ensure() {
    static std::once_flag once;
    std::call_once(once, SetUp);
}

bool XmlLibrary::DeclaresEntities(const xmlDoc& doc)
{
    for (const xmlDtd* dtd : {doc.intSubset, doc.extSubset}) {
        if (dtd != nullptr && (HasEntries(dtd->entities) || HasEntries(dtd->pentities)))
            return true;
    }
    return false;
}

xmlCharEncodingHandler* XmlLibrary::Cp1251Handler() {
    Ensure();
    return gCp1251;
}

xsltSecurityPrefs* XmlLibrary::SecurityPrefs() {
    Ensure();
    return gSecurity;
}

} // namespace kd
