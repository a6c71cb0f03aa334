/*
 * Encrypts a secret into one blob and opens it again, with Base64 as the outer text form. Protect
 * may create the key file, while Unprotect only reads it. Both feed the cipher the nonce, the
 * version byte and the data in that order, so a change of order or layout on one side must be made
 * on the other. Unprotect answers nullopt for a text it cannot open and keeps exceptions for a
 * failing key file or cipher.
 */
#include "platform/protect/SecretProtector.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/protect/Base64.h"
#include "platform/protect/ProtectException.h"
#include "platform/settings/UserConfigFolder.h"

namespace kd {

namespace {

constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kOverhead = 1 + kNonceSize + kTagSize;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext NewContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw ProtectException("cannot make a cipher context");
    return context;
}

} // namespace

std::filesystem::path SecretProtector::DefaultKeyPath()
{
    return UserConfigFolder() / "Moss Harbor" / "Kadrum" / "secret.key";
}

SecretProtector::SecretProtector(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

std::string SecretProtector::Protect(std::string_view secret) const
{
    if (secret.empty())
        return {};
    // The cipher calls take their lengths as int.
    if (secret.size() > INT_MAX - kOverhead)
        throw ProtectException("the secret is too long");
    const SecretKey key = keyFile_.LoadOrCreate();

    // A secret of 5 bytes gives a blob of 34: the nonce starts at 1, the ciphertext at 13 and the
    // tag at 18. GCM does not pad, so the ciphertext is as long as the secret.
    std::vector<std::uint8_t> blob(kOverhead + secret.size());
    blob[0] = kVersion;
    std::uint8_t* const nonce = blob.data() + 1;
    std::uint8_t* const cipherText = nonce + kNonceSize;
    std::uint8_t* const tag = cipherText + secret.size();
    // A new nonce is drawn for each call, since repeating one under the same key breaks GCM.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
        throw ProtectException("the random generator failed");

    const CipherContext context = NewContext();
    int length = 0;
    // The call with a null output feeds the version byte as authenticated data and must come
    // before the secret. The tag is complete only after EncryptFinal, so it is fetched last.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1
        || EVP_EncryptUpdate(context.get(), nullptr, &length, blob.data(), 1) != 1
        || EVP_EncryptUpdate(context.get(), cipherText, &length,
                             reinterpret_cast<const std::uint8_t*>(secret.data()),
                             static_cast<int>(secret.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1)
        throw ProtectException("the cipher failed");
    return Base64::Encode(blob);
}

std::optional<std::string> SecretProtector::Unprotect(std::string_view stored) const
{
    if (stored.empty())
        return std::string();
    const auto blob = Base64::Decode(stored);
    // The length is tested before the first byte is read; for a shorter blob the subtraction below
    // would also wrap around.
    if (!blob || blob->size() < kOverhead || (*blob)[0] != kVersion)
        return std::nullopt;
    // Load and not LoadOrCreate, because a newly drawn key could not open an old text.
    const auto key = keyFile_.Load();
    if (!key)
        return std::nullopt;

    const std::uint8_t* const nonce = blob->data() + 1;
    const std::uint8_t* const cipherText = nonce + kNonceSize;
    const std::size_t size = blob->size() - kOverhead;
    std::vector<std::uint8_t> tag(cipherText + size, cipherText + size + kTagSize);

    std::string secret(size, '\0');
    const CipherContext context = NewContext();
    int length = 0;
    // A failure in these calls is the library's and throws. A wrong tag shows only in
    // DecryptFinal, and until then secret holds unverified bytes.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1
        || EVP_DecryptUpdate(context.get(), nullptr, &length, blob->data(), 1) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<std::uint8_t*>(secret.data()), &length, cipherText,
                             static_cast<int>(size)) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1)
        throw ProtectException("the cipher failed");
    // The tag is checked here; nothing of a forged text may leave.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<std::uint8_t*>(secret.data()) + length, &length) != 1) {
        OPENSSL_cleanse(secret.data(), secret.size());
        return std::nullopt;
    }
    return secret;
}

} // namespace kd
