#pragma once
// An XML file read forward node by node, for files too large to hold as a
// tree; the file is parsed once, as it is read. Opening reads up to the root
// element and refuses what XmlDocument refuses that far (not well formed, no
// root, declared entities: those at once, before any reference to them is
// read); then the reader stands on the root element. The nodes it has passed
// are freed; an element's subtree is built only when the caller expands it.
// Finish reads on to the end and refuses the rest where XmlDocument would
// (not well formed, undeclared prefixes), with the same error text: nothing
// taken from the file counts until it says the file is whole.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

struct _xmlError;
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
    // Reads what the caller left of the file and closes it: true when the
    // whole file is well formed, else false with the reason in Error().
    bool Finish();

    bool IsOpen() const { return reader_ != nullptr; }
    // Why the file was refused (Windows-1251), empty while it is not.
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

    static void OnError(void* self, struct _xmlError* error);
    // Whether the reader has met an error or a read failure so far; sets the
    // reason and closes everything when it has.
    bool Refused(int lastRead);
    void Close();

    std::filesystem::path path_;
    // Declared first: the reader reads from the file until it is freed.
    std::unique_ptr<std::FILE, FileClose> file_;
    std::unique_ptr<struct _xmlTextReader, ReaderFree> reader_;
    std::string firstError_;
    std::string error_;
    std::string documentType_;
};

} // namespace kd
