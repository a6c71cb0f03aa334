/*
 * Wraps an OpenSSL digest context: the constructor starts SHA-256, Update feeds it, and Finish
 * closes it and writes the result as hex. Of and OfFile run that whole sequence on a digest of
 * their own.
 */
#include "loading/Sha256Digest.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

void Sha256Digest::ContextDeleter::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256Digest::Sha256Digest() : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot make a SHA-256 digest");
}

Sha256Digest::~Sha256Digest() = default;
Sha256Digest::Sha256Digest(Sha256Digest&&) noexcept = default;
Sha256Digest& Sha256Digest::operator=(Sha256Digest&&) noexcept = default;

void Sha256Digest::Update(std::string_view bytes)
{
    // An empty piece cannot change the digest, so OpenSSL is not called for it.
    if (!bytes.empty() && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("cannot compute a SHA-256 digest");
}

std::string Sha256Digest::Finish()
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &size) != 1)
        throw std::runtime_error("cannot compute a SHA-256 digest");
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        // Two digits and the terminating zero. The format keeps a leading zero, so byte 10 gives
        // "0a".
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string Sha256Digest::Of(std::string_view bytes)
{
    Sha256Digest digest;
    digest.Update(bytes);
    return digest.Finish();
}

std::optional<std::string> Sha256Digest::OfFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    Sha256Digest digest;
    std::array<char, 65536> block;
    while (in) {
        in.read(block.data(), block.size());
        // The read that meets the end of the file fails the stream, but gcount still tells how
        // many bytes it got, possibly 0.
        digest.Update(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end also stops the loop; bad marks a real read error, after which the digest
    // would cover only part of the file.
    if (in.bad())
        return std::nullopt;
    return digest.Finish();
}
