#pragma once
// A SHA-256 digest computed piece by piece (OpenSSL), given as 64 lower-case
// hex digits: the form in which module archives and the files extracted
// from them are identified.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Sha256Digest {
public:
    static constexpr std::size_t kHexSize = 64;

    // Throws std::runtime_error when OpenSSL cannot make the digest.
    Sha256Digest();
    ~Sha256Digest();
    Sha256Digest(Sha256Digest&&) noexcept;
    Sha256Digest& operator=(Sha256Digest&&) noexcept;

    void Update(std::string_view bytes);
    // The digest of everything given so far; the digest cannot be updated afterwards.
    std::string Finish();

    static std::string Of(std::string_view bytes);
    // nullopt when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& file);

private:
    struct ContextDeleter {
        void operator()(struct evp_md_ctx_st* context) const;
    };
    std::unique_ptr<struct evp_md_ctx_st, ContextDeleter> context_;
};
