/*
 * Answers whether an archive was signed with the holder's key, by way of OpenSSL. VerifyArchive
 * reads the signature file, has Verify check the signature over the text rebuilt from its fields,
 * and then compares the digest named in that text with the archive's own. The archive's bytes are
 * thus covered through their digest and are not signed directly. A refusal is false or nullopt;
 * only the constructor throws on its own account.
 */
#include "loading/ModuleSignature.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

#include "loading/ModuleSignatureFile.h"
#include "loading/Sha256Digest.h"
#include "platform/text/Cp1251.h"

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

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
    // The key is null after a move, so a moved-from object refuses every signature.
    if (!key_ || signature.size() != ModuleSignatureFile::kSignatureSize)
        return false;
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so OpenSSL wants no digest type here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1)
        return false;
    // Ed25519 signs the message in one pass.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

std::optional<std::int64_t> ModuleSignature::VerifyArchive(std::string_view archive, std::string_view name,
                                                           std::string_view signatureFile) const
{
    const auto parsed = ModuleSignatureFile::Parse(signatureFile);
    // The archive is hashed last, after its name, its size and the signature have passed; the
    // digest compared is then one the key has signed.
    if (!parsed || !kd::EqualsNoCase(parsed->name, name) || archive.size() > kMaxSignedFileSize ||
        !Verify(parsed->SignedText(), parsed->signature) || Sha256Digest::Of(archive) != parsed->digest)
        return std::nullopt;
    return parsed->stamp;
}
