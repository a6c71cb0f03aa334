/*
 * Streams a file through a libxml2 text reader: Open stops on the root element, the caller moves
 * the raw reader on from there, and Finish reads what is left and closes. Parse errors reach
 * OnError, which keeps the first one, and Refused turns that or a failed read into the final
 * reason. The reader holds a pointer to this object and to the open file, so both must outlive it.
 */
#include "platform/xml/XmlFileReader.h"

#include <libxml/xmlreader.h>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"
#include "platform/xml/XmlParser.h"

namespace kd {

void XmlFileReader::ReaderFree::operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }

XmlFileReader::XmlFileReader() = default;

XmlFileReader::~XmlFileReader() = default;

void XmlFileReader::OnError(void* self, xmlError* error) {
    auto* const reader = static_cast<XmlFileReader*>(self);
    if (error != nullptr && error->level >= XML_ERR_ERROR && reader->firstError_.empty())
        reader->firstError_ = xml::ErrorCapture::Describe(*error);
}

void XmlFileReader::Close() {
    reader_.reset();
    file_.reset();
}

bool XmlFileReader::Refused(int lastRead) {
    // A failed read is tested first: it cuts the input short, and the parse error that follows
    // would hide the real cause.
    if (file_ && std::ferror(file_.get()))
        error_ = xml::CannotRead(path_);
    else if (!firstError_.empty())
        error_ = firstError_;
    else if (lastRead < 0)
        error_ = "the document is not well formed";
    else
        return false;
    Close();
    return true;
}

bool XmlFileReader::Open(const std::filesystem::path& path) {
    XmlLibrary::Ensure();
    Close();
    path_ = path;
    firstError_.clear();
    error_.clear();
    documentType_.clear();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) {
        error_ = xml::CannotRead(path);
        return false;
    }
    {
        // What the reader reports before its own sink is set.
        const xml::ErrorCapture capture;
        reader_.reset(xmlReaderForIO(xml::ReadStream, xml::KeepStream, file_.get(), path.c_str(), nullptr,
                                     XmlLibrary::kParseOptions));
        if (capture.HasError())
            firstError_ = capture.Text();
    }
    if (!reader_) {
        // When no error was recorded, the -1 makes Refused fall back on its general reason.
        Refused(-1);
        return false;
    }
    xmlTextReaderSetStructuredErrorHandler(reader_.get(), &XmlFileReader::OnError, this);
    int read = xmlTextReaderRead(reader_.get());
    // Steps over comments, processing instructions and the document type before the root. A result
    // of 0, the end of the input, leaves the root null below.
    while (read == 1 && xmlTextReaderNodeType(reader_.get()) != XML_READER_TYPE_ELEMENT)
        read = xmlTextReaderRead(reader_.get());
    if (Refused(read))
        return false;
    const xmlNode* root = read == 1 ? xmlTextReaderCurrentNode(reader_.get()) : nullptr;
    if (root == nullptr || root->doc == nullptr) {
        error_ = "the document is not well formed";
        Close();
        return false;
    }
    // The whole document type declaration stands before the root: its
    // entities are refused before the parser meets a reference to one.
    if (XmlLibrary::DeclaresEntities(*root->doc)) {
        error_ = "the document declares entities";
        Close();
        return false;
    }
    if (const xmlDtd* subset = root->doc->intSubset; subset != nullptr && subset->name != nullptr)
        documentType_ = Utf8ToCp1251(reinterpret_cast<const char*>(subset->name));
    return true;
}

bool XmlFileReader::Finish() {
    // Nothing is open after a failed Open or an earlier Finish; Error() then keeps what it held.
    if (!reader_)
        return false;
    int read = 1;
    while (read == 1)
        read = xmlTextReaderRead(reader_.get());
    // The loop ends with 0 at the end of the file or -1 on failure. An error recorded while the
    // caller was moving the reader refuses the file here too.
    if (Refused(read))
        return false;
    Close();
    return true;
}

} // namespace kd
