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

bool XmlFileReader::Open(const std::filesystem::path& path) {
    reader_.reset();
    file_.reset();
    documentType_.clear();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) {
        error_ = xml::CannotRead(path);
        return false;
    }
    std::string type;
    if (!xml::CheckFile(file_.get(), path, type, error_)) {
        file_.reset();
        return false;
    }
    std::rewind(file_.get());
    const xml::ErrorCapture capture;
    reader_.reset(xmlReaderForIO(xml::ReadStream, xml::KeepStream, file_.get(), path.c_str(), nullptr,
                                 XmlLibrary::kParseOptions));
    int read = reader_ ? xmlTextReaderRead(reader_.get()) : -1;
    while (read == 1 && xmlTextReaderNodeType(reader_.get()) != XML_READER_TYPE_ELEMENT)
        read = xmlTextReaderRead(reader_.get());
    if (read != 1) {
        // The file changed under the reader.
        error_ = capture.HasError() ? capture.Text() : "the document is not well formed";
        reader_.reset();
        file_.reset();
        return false;
    }
    documentType_ = Utf8ToCp1251(type);
    return true;
}

} // namespace kd
