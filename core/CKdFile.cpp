/*
 * Keeps the bytes of one attached file together with its type, and moves them between disk,
 * archive, export buffer and text searches. LoadFromDisk, SetText and the loading side of
 * Serialize fill the content. The search and comparison methods do not look at it directly but at
 * what GetPlainText makes of it. SaveToDisk records the path of each copy it has committed, and
 * DeleteCopies, which the destructor also calls, removes them again.
 */
#include "core/CKdFile.h"

#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/HtmlText.h"
#include "platform/archive/Archive.h"
#include "platform/archive/PendingFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdFile, "CKdFile", 1)

namespace {

// Line feeds as blanks and every run of blanks as one blank.
std::string CollapseBlanks(std::string_view text)
{
    // The blank test looks at the last byte written, not at the input, so a line feed next to a
    // blank merges with it: "a \n b" becomes "a b". A single blank at either end stays.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            c = ' ';
        if (c == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += c;
    }
    return result;
}

// Spelled out by ranges so that the locale has no say and Cyrillic bytes of the code page are
// refused.
bool IsAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

CKdFile::CKdFile(std::string name) : name_(std::move(name)) {}

CKdFile::~CKdFile() { DeleteCopies(); }

bool CKdFile::IsSafeType(std::string_view type)
{
    if (type.empty() || type.size() > 8)
        return false;
    for (const char c : type)
        if (!IsAsciiAlphanumeric(c))
            return false;
    return true;
}

// The type changes only after a complete read. A failure leaves the old type next to an empty
// content.
bool CKdFile::LoadFromDisk(const std::filesystem::path& path, std::string type)
{
    content_.clear();
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        in.seekg(0, std::ios::end);
        // The position at the end gives the length. It is -1 when the stream cannot seek, which
        // must be caught before it becomes an unsigned size.
        const std::streamoff length = in.tellg();
        if (length < 0)
            return false;
        in.seekg(0, std::ios::beg);
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (!in.read(bytes.data(), length)) {
            content_.clear();
            return false;
        }
        content_ = std::move(bytes);
        type_ = std::move(type);
        return true;
    } catch (const std::exception&) {
        content_.clear();
        return false;
    }
}

bool CKdFile::SaveToDisk(const std::filesystem::path& path)
{
    try {
        // Export names are foreseeable: whatever stands there, a planted link
        // least of all, is replaced, never written through.
        kd::PendingFile file(path);
        // The path joins the copies only after the commit, so DeleteCopies does not touch a file
        // this object failed to write. The bytes go out as they are; placeholders are replaced
        // only in WriteExpanded.
        if (!file.Write(content_) || !file.Commit())
            return false;
        copies_.push_back(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdFile::WriteExpanded(std::string& out, std::string_view baseName) const
{
    try {
        // A lower bound only, since a base name may be longer than the byte it replaces. With the
        // base name "rev" the content "a", byte 7, ".gif" adds "arev.gif". After a failure part of
        // the text may already stand in the buffer.
        out.reserve(out.size() + content_.size());
        for (const char c : content_) {
            if (c == kBaseNamePlaceholder)
                out += baseName;
            else
                out += c;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdFile::DeleteCopies()
{
    bool allDeleted = true;
    for (const auto& path : copies_) {
        std::error_code error;
        // Removing a path where nothing stands also returns false, so a copy that has already gone
        // counts as not deleted.
        if (!std::filesystem::remove(path, error))
            allDeleted = false;
    }
    // The names of exported copies are reused by later exports: a copy once
    // deleted must not be deleted again when it names another file.
    copies_.clear();
    return allDeleted;
}

void CKdFile::SetText(const std::string& text)
{
    type_ = "txt";
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            continue;
        repaired.append(text, lineStart, i - lineStart);
        // Only a lower-case letter directly after the break joins the lines: "of the\nfilm"
        // becomes "of the film", while "end.\nNew" and a break at the very end keep their line
        // feed.
        const bool joins = i + 1 < text.size() && kd::IsLetter(text[i + 1]) && kd::ToLower(text[i + 1]) == text[i + 1];
        repaired += joins ? ' ' : '\n';
        lineStart = i + 1;
    }
    repaired.append(text, lineStart, std::string::npos);
    content_ = std::move(repaired);
}

// Quotes are counted inside and outside tags, and between them "<" opens no tag and ">" closes
// none. Each byte of a tag gives one blank unless the last byte copied from the text was a blank:
// "a<b>c" becomes "a", three blanks and "c", but "a <b>c" becomes "a c".
std::string CKdFile::GetPlainText() const
{
    std::string plain;
    plain.reserve(content_.size());
    bool quoted = false;
    bool inTag = false;
    bool lastCopiedBlank = false;
    for (const char c : content_) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '<') {
            inTag = true;
            if (!lastCopiedBlank)
                plain += ' ';
        } else if (inTag) {
            if (!lastCopiedBlank)
                plain += ' ';
        } else {
            if (c != ' ' || !lastCopiedBlank)
                plain += c;
            lastCopiedBlank = c == ' ';
        }
        // Tested after the byte was handled, so the closing bracket still counts as part of the
        // tag.
        if (!quoted && c == '>')
            inTag = false;
    }
    return plain;
}

bool CKdFile::ContainsAnyWord(const std::vector<std::string>& words) const
{
    const std::string plain = kd::ToLower(GetPlainText());
    for (const std::string& word : words)
        if (kd::Find(plain, kd::ToLower(word)) >= 0)
            return true;
    return false;
}

bool CKdFile::FindText(std::string_view pattern, bool wholeWord) const
{
    return FindWord(GetPlainText(), pattern, wholeWord);
}

bool CKdFile::IsSameText(const std::string& text) const
{
    // Trimming comes after the markup is gone, so the blanks left by outer tags vanish too:
    // "<p>Hi</p>" equals "Hi". The argument is not trimmed.
    return CollapseBlanks(kd::Trimmed(GetPlainText())) == CollapseBlanks(text);
}

void CKdFile::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        if (content_.size() > 0x7FFFFFFF)
            throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "file content too large");
        archive << name_ << type_ << static_cast<std::int32_t>(content_.size());
        archive.Write(content_.data(), content_.size());
        return;
    }
    content_.clear();
    std::int32_t size = 0;
    archive >> name_ >> type_ >> size;
    if (size < 0)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "negative file size");
    // Checked before the resize, so that a damaged size cannot ask for a huge block of memory.
    if (static_cast<std::size_t>(size) > archive.BytesLeft())
        throw kd::ArchiveException(kd::ArchiveException::Cause::EndOfFile, "file size beyond the end of the data");
    content_.resize(static_cast<std::size_t>(size));
    archive.Read(content_.data(), content_.size());
}
