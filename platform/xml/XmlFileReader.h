#pragma once
// An XML file read forward node by node, for files too large to hold as a
// tree: opening reads it through once and refuses it where XmlDocument would
// (not well formed, undeclared prefixes, declared entities), with the same
// error text; then the reader stands on the root element. The nodes it has
// passed are freed; an element's subtree is built only when the caller
// expands it.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

struct _xmlTextReader;

namespace kd {

class XmlFileReader {
public:
    XmlFileReader();
    ~XmlFileReader();
    XmlFileReader(const XmlFileReader&) = delete;
    XmlFileReader& operator=(const XmlFileReader&) = delete;

    // False, with the reason in Error(), when the file is refused.
    bool Open(const std::filesystem::path& path);

    bool IsOpen() const { return reader_ != nullptr; }
    // Why the last Open failed (Windows-1251), empty after a success.
    const std::string& Error() const { return error_; }
    // The name of the file's document type declaration (Windows-1251),
    // empty without one.
    const std::string& DocumentType() const { return documentType_; }

    // The libxml2 reader, null when nothing is open.
    struct _xmlTextReader* Raw() const { return reader_.get(); }

private:
    struct ReaderFree {
        void operator()(struct _xmlTextReader* reader) const;
    };
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Declared first: the reader reads from the file until it is freed.
    std::unique_ptr<std::FILE, FileClose> file_;
    std::unique_ptr<struct _xmlTextReader, ReaderFree> reader_;
    std::string error_;
    std::string documentType_;
};

} // namespace kd
