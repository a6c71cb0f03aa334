#pragma once
// A small list of "name<TAB>value" lines that the update job keeps about
// what it accepted, stored authenticated (and enciphered) under the
// current user's key (kd::SecretProtector), so that a list changed by
// anyone without that key reads as empty instead of vouching for files it
// never saw. The first line names the kind of list, so that one list cannot
// stand in for another. Written through a temporary file and a rename.

#include <filesystem>
#include <map>
#include <string>

namespace kd {
class SecretProtector;
}

class ProtectedListFile {
public:
    using Entries = std::map<std::string, std::string>;

    ProtectedListFile(std::filesystem::path file, std::string kind, const kd::SecretProtector& protector);

    // The entries; empty when the file is missing, changed, made under
    // another key or of another kind.
    Entries Read() const;
    // False when the key or the file could not be used.
    bool Write(const Entries& entries) const;

private:
    std::filesystem::path file_;
    std::string kind_;
    const kd::SecretProtector& protector_;
};
