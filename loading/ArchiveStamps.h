#pragma once
// The signed time stamps of the archives that the update job installed, one
// per archive name (compared without case) with the digest of the archive
// that carried it. Kept in the program folder as "Stamps.txt", authenticated
// under the user's key (ProtectedListFile).
//
// An archive is admitted only when its stamp is later than the one
// installed under its name, or when it is that very archive again (the same
// stamp and digest: a kernel that lost its times fetches what it had); with
// no stamp on record (a first update, a new user key, a list spoiled), only
// when its stamp is not older than the kernel's own time for that archive;
// and never with a stamp more than a day ahead of the clock. So an old
// signed archive cannot come back, and none dated far ahead can shut out the
// updates that follow it.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "loading/ProtectedListFile.h"

class ArchiveStamps {
public:
    static constexpr const char* kFileName = "Stamps.txt";
    static constexpr std::int64_t kMaxSecondsAhead = 86400;

    // Reads the list; a missing or unauthenticated one is empty.
    ArchiveStamps(std::filesystem::path file, const kd::SecretProtector& protector);

    // kernelTime: what the kernel records for the archive installed under
    // the name (its server time), 0 for none.
    bool Admits(std::string_view name, std::int64_t stamp, std::string_view digest, std::time_t kernelTime,
                std::time_t now) const;
    void Record(std::string_view name, std::int64_t stamp, std::string_view digest);
    bool Save() const;

private:
    struct Installed {
        std::int64_t stamp = 0;
        std::string digest;
    };

    ProtectedListFile file_;
    std::map<std::string, Installed> installed_;
};
