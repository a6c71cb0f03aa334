#pragma once
// The file that holds the current user's protector key: exactly 32 random
// bytes, a regular file owned by the user with no access for group or others,
// in a folder made 0700. It is made on first use.
//
// A key file that exists but is unfit (another size, another owner, readable
// or writable by others) is refused with a ProtectException and left as it
// is: replacing it would make every secret protected with it unreadable, and
// a key others could read no longer protects anything.

#include <filesystem>
#include <optional>

#include "platform/protect/SecretKey.h"

namespace kd {

class SecretKeyFile {
public:
    explicit SecretKeyFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // nullopt when there is no key file yet.
    std::optional<SecretKey> Load() const;
    // The key, made with a new file when there is none.
    SecretKey LoadOrCreate() const;

private:
    // False when another thread or process made the file first.
    bool Create() const;

    const std::filesystem::path path_;
};

} // namespace kd
