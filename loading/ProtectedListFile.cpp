/*
 * Keeps a map of names and values as one protected text on disk. Write puts the kind and a line
 * for each entry into a text and protects it as a whole; Read undoes this and checks the kind
 * before it takes an entry. Standard exceptions from the protector end here: Read answers with an
 * empty map and Write with false, so a caller of Read cannot tell a missing list from a refused
 * one.
 */
#include "loading/ProtectedListFile.h"

#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "platform/archive/DiskFile.h"
#include "platform/protect/SecretProtector.h"

namespace fs = std::filesystem;

namespace {

// Far above what the lists of a program folder hold.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

} // namespace

// The protector is held by reference and must outlive this object.
ProtectedListFile::ProtectedListFile(fs::path file, std::string kind, const kd::SecretProtector& protector)
    : file_(std::move(file)), kind_(std::move(kind)), protector_(protector)
{
}

ProtectedListFile::Entries ProtectedListFile::Read() const
{
    Entries entries;
    std::error_code error;
    // A missing file gives an error here and reads as empty; the size is checked before anything
    // is loaded.
    const std::uintmax_t size = fs::file_size(file_, error);
    if (error || size > kMaxFileBytes)
        return entries;
    std::ifstream in(file_, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<std::string> text;
    try {
        text = protector_.Unprotect(stored);
    } catch (const std::exception&) {
        return entries;
    }
    if (!text || !text->starts_with(kind_ + "\n"))
        return entries;
    std::size_t start = kind_.size() + 1;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos)
            end = text->size();
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        // The first tab splits the line, so a value may hold tabs but a name may not. Of two lines
        // with one name the later stays.
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos && tab > 0)
            entries[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
        start = end + 1;
    }
    return entries;
}

bool ProtectedListFile::Write(const Entries& entries) const
{
    std::string text = kind_ + "\n";
    for (const auto& [name, value] : entries)
        text += name + '\t' + value + '\n';
    try {
        const std::string stored = protector_.Protect(text);
        kd::DiskFile::WriteAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()), 0600);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
