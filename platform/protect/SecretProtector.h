#pragma once
// Protects a secret (the proxy password) for the current user, so that it is
// never stored in the clear: AES-256-GCM under the user's key file
// (SecretKeyFile), made on first use. There is no key in the program.
//
// The protected form is Base64 text of
//   version byte 1 | 12-byte random nonce | ciphertext | 16-byte tag,
// with the version byte also authenticated. Any process of the same user can
// unprotect it; a copy without the key file cannot.
//
// An empty secret is stored empty and an empty text unprotects to an empty
// secret, without a key file. Secrets are bytes: Windows-1251 text comes back
// unchanged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/protect/SecretKeyFile.h"

namespace kd {

class SecretProtector {
public:
    // $XDG_CONFIG_HOME/Moss Harbor/Kadrum/secret.key, with ~/.config when the
    // variable is unset or not an absolute path.
    static std::filesystem::path DefaultKeyPath();

    explicit SecretProtector(std::filesystem::path keyFile = DefaultKeyPath());

    const std::filesystem::path& keyFile() const { return keyFile_.path(); }

    // Throws ProtectException when the key file cannot be made or used.
    std::string Protect(std::string_view secret) const;
    // nullopt when the text was changed, cut, protected under another key or
    // is no protected text at all. Throws ProtectException when the key file
    // exists but is unfit; a missing key file reads nothing and makes none.
    std::optional<std::string> Unprotect(std::string_view stored) const;

private:
    const SecretKeyFile keyFile_;
};

} // namespace kd
