#pragma once
// A file attached to reviews: the text of a review (HTML or plain text) or
// one of its pictures. The database keeps one list of files and reviews hold
// references to them; the references count says how many reviews do. In an
// HTML text every byte 7 stands for the base name of exported copies.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/SerialObject.h"

class CKdFile : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdFile)
public:
    // The placeholder of the base name in an HTML text.
    static constexpr char kBaseNamePlaceholder = '\x07';

    CKdFile() = default;
    explicit CKdFile(std::string name);
    // Deletes the copies written to disk.
    ~CKdFile() override;

    CKdFile(const CKdFile&) = delete;
    CKdFile& operator=(const CKdFile&) = delete;

    const std::string& GetName() const { return name_; }
    // A file extension without the dot ("htm", "txt", picture types).
    const std::string& GetType() const { return type_; }
    std::size_t GetSize() const { return content_.size(); }

    int GetReferences() const { return references_; }
    void AddReference() { ++references_; }
    // The count after the release.
    int ReleaseReference() { return --references_; }

    // A type that may become a file name's extension: 1 to 8 Latin letters
    // or digits. Types come from downloaded and plug-in data.
    static bool IsSafeType(std::string_view type);

    // Replaces the content by the whole file; false (content empty) when it
    // cannot be read completely.
    bool LoadFromDisk(const std::filesystem::path& path, std::string type);
    // Writes the content to the path (replacing what stands there, a link
    // included) and remembers it among the copies.
    bool SaveToDisk(const std::filesystem::path& path);
    // Appends the content to `out`, every byte 7 replaced by the base name.
    bool WriteExpanded(std::string& out, std::string_view baseName) const;
    // Deletes every copy from disk; false when one could not be deleted
    // (every copy is tried).
    bool DeleteCopies();
    const std::vector<std::filesystem::path>& GetCopies() const { return copies_; }

    std::string GetText() const { return content_; }
    // Makes the file a "txt" file with the text, joining lines that a line
    // break cut inside a sentence.
    void SetText(const std::string& text);
    // The content with markup turned into blanks.
    std::string GetPlainText() const;
    // Whether the lower-cased plain text contains one of the words.
    bool ContainsAnyWord(const std::vector<std::string>& words) const;
    // The word search on the plain text.
    bool FindText(std::string_view pattern, bool wholeWord) const;
    // Whether the plain text is the text, line feeds taken as blanks and blank
    // runs as one blank.
    bool IsSameText(const std::string& text) const;

    void Serialize(kd::Archive& archive) override;

private:
    std::string name_;
    std::string type_;
    std::string content_;
    int references_ = 0;                      // not stored
    std::vector<std::filesystem::path> copies_; // not stored
};
