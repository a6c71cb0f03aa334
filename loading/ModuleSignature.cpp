#include "loading/ModuleSignature.h"

#include <openssl/evp.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::optional<std::string> ReadSmallFile(const fs::path& file, std::uintmax_t limit)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > limit)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

} // namespace

void ModuleSignature::KeyDeleter::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

ModuleSignature::ModuleSignature(std::span<const std::uint8_t, 32> publicKey)
    : key_(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()))
{
    if (!key_)
        throw std::runtime_error("the module key is not an Ed25519 public key");
}

ModuleSignature::~ModuleSignature() = default;
ModuleSignature::ModuleSignature(ModuleSignature&&) noexcept = default;
ModuleSignature& ModuleSignature::operator=(ModuleSignature&&) noexcept = default;

bool ModuleSignature::Verify(std::string_view data, std::string_view signature) const
{
    if (!key_ || signature.size() != kSignatureSize)
        return false;
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1)
        return false;
    // Ed25519 signs the message in one pass.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

bool ModuleSignature::VerifyFile(const fs::path& file, const fs::path& signatureFile) const
{
    const auto signature = ReadSmallFile(signatureFile, kSignatureSize);
    if (!signature)
        return false;
    const auto data = ReadSmallFile(file, kMaxSignedFileSize);
    return data && Verify(*data, *signature);
}
