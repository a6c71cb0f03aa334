#pragma once
// The detached signature "NAME.zip.sig" that the maker publishes beside each
// archive of the server. It is a short text of five lines, each ending in
// "\n":
//   Kadrum module signature 1
//   name=loader.zip
//   stamp=1700000000
//   sha256=<64 lower-case hex digits of the archive's SHA-256 digest>
//   signature=<128 lower-case hex digits>
// The last line is the Ed25519 signature of the four lines before it, so the
// maker vouches for this archive under this name as of this time stamp
// (seconds since 1970, UTC); a signature for one archive says nothing about
// another name, another version or other bytes. Reader and writer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ModuleSignatureFile {
    static constexpr const char* kFirstLine = "Kadrum module signature 1";
    static constexpr std::size_t kSignatureSize = 64;
    // Far above the length of any file of this form.
    static constexpr std::size_t kMaxFileBytes = 4096;

    std::string name;   // Windows-1251, a plain file name
    std::int64_t stamp = 0;
    std::string digest; // lower-case hex
    std::string signature; // raw bytes

    // The lines the signature covers.
    std::string SignedText() const;
    // The whole file.
    std::string Write() const;
    // nullopt unless the text is exactly of the form above.
    static std::optional<ModuleSignatureFile> Parse(std::string_view text);
};
