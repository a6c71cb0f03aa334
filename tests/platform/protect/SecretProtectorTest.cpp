/*
 * Checks that secrets are turned into Base64 text under a key file and come back unchanged. The
 * first Protect of a non-empty secret makes the key file and its folders; later calls, also from
 * other protectors on the same path, use that key. Unprotect tells two failures apart: text that
 * does not fit the key gives nullopt, while an unfit key file throws ProtectException. The fixture
 * gives each test its own folder, so each starts without a key.
 */
#include "platform/protect/SecretProtector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/protect/Base64.h"
#include "platform/protect/ProtectException.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;

using test::ModeOf;
using test::ReadText;
using test::WriteFile;

class SecretProtectorTest : public ::testing::Test {
protected:
    test::TempFolder temp_;
    const std::filesystem::path keyFile_ = temp_.Path() / "Moss Harbor" / "Kadrum" / "secret.key";
    // The members depend on each other in this order: folder, key path, protector. Construction
    // alone makes no key file.
    const SecretProtector protector_ {keyFile_};
};

TEST_F(SecretProtectorTest, SecretsRoundTripAndTheKeyFileIsMadePrivate)
{
    // The third secret has a zero byte, bytes that are not UTF-8 and markup characters; its length
    // of 8 is given because the literal alone would end at the zero.
    const std::string secrets[] = {
        W("пароль Ёё"), "p", std::string("\0\x98\xff\"<&=\n", 8), std::string(5000, 'x'),
    };
    for (const std::string& secret : secrets) {
        const std::string stored = protector_.Protect(secret);
        EXPECT_EQ(stored.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        const auto blob = Base64::Decode(stored);
        ASSERT_TRUE(blob);
        // A random blob holds any one short byte run by chance; only longer
        // secrets show that nothing is stored in the clear.
        if (secret.size() >= 4) {
            EXPECT_EQ(std::string(blob->begin(), blob->end()).find(secret), std::string::npos);
        }
        EXPECT_EQ(protector_.Unprotect(stored), secret);
    }
    EXPECT_EQ(ModeOf(keyFile_), 0600u);
    EXPECT_EQ(ModeOf(keyFile_.parent_path()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(keyFile_), 32u);

    // A second protector of the same user reads what the first one stored.
    const SecretProtector later(keyFile_);
    // Protected by one object and read by another, so the key must come from the file and not from
    // the object's memory.
    EXPECT_EQ(later.Unprotect(protector_.Protect("proxy")), "proxy");
}

TEST_F(SecretProtectorTest, EachProtectionIsFresh)
{
    const std::string first = protector_.Protect("same");
    const std::string second = protector_.Protect("same");
    // Equal secrets must not show as equal stored texts, yet both must stay readable.
    EXPECT_NE(first, second);
    EXPECT_EQ(protector_.Unprotect(first), "same");
    EXPECT_EQ(protector_.Unprotect(second), "same");
}

TEST_F(SecretProtectorTest, EmptySecretIsStoredEmptyWithoutAKey)
{
    EXPECT_EQ(protector_.Protect(""), "");
    EXPECT_EQ(protector_.Unprotect(""), "");
    // Empty text is answered before the key is needed, in both directions.
    EXPECT_FALSE(std::filesystem::exists(keyFile_));
}

// Every byte counts: version, nonce, ciphertext and tag.
TEST_F(SecretProtectorTest, ChangedOrCutTextIsRefused)
{
    const auto blob = Base64::Decode(protector_.Protect(W("секрет")));
    ASSERT_TRUE(blob);
    for (std::size_t at = 0; at < blob->size(); ++at) {
        // Flips the lowest and then the highest bit of each byte. The result is encoded again, so
        // the text stays valid Base64 and the refusal comes from the check of its content.
        for (const std::uint8_t flip : {0x01, 0x80}) {
            std::vector<std::uint8_t> changed = *blob;
            changed[at] ^= flip;
            EXPECT_EQ(protector_.Unprotect(Base64::Encode(changed)), std::nullopt) << "byte " << at;
        }
    }
    // Starts at 1, because a cut to nothing gives the empty text, which is a valid empty secret.
    for (std::size_t size = 1; size < blob->size(); ++size) {
        const std::vector<std::uint8_t> cut(blob->begin(), blob->begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(protector_.Unprotect(Base64::Encode(cut)), std::nullopt) << "size " << size;
    }
    std::vector<std::uint8_t> longer = *blob;
    longer.push_back(0);
    EXPECT_EQ(protector_.Unprotect(Base64::Encode(longer)), std::nullopt);
    // A space and "!" are outside the alphabet, while "AAAA" decodes properly to three bytes, too
    // few for a stored secret.
    for (const char* junk : {"plain password", "AAAA", "!!!!"})
        EXPECT_EQ(protector_.Unprotect(junk), std::nullopt) << junk;
}

TEST_F(SecretProtectorTest, AnotherKeyCannotUnprotect)
{
    const std::string stored = protector_.Protect("proxy");
    const SecretProtector other(temp_.Path() / "other" / "secret.key");
    EXPECT_EQ(other.Unprotect(stored), std::nullopt);  // no key yet: none is made
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "other" / "secret.key"));
    // Now the other protector has a key of its own, so the refusal below is due to a wrong key and
    // no longer to a missing one.
    other.Protect("x");
    EXPECT_EQ(other.Unprotect(stored), std::nullopt);
}

// An unfit key file is reported and left alone, never silently replaced.
TEST_F(SecretProtectorTest, UnfitKeyFileIsRefusedAndKept)
{
    // One property is wrong in each case: 31, 33 and 0 bytes miss the required 32 with a good
    // mode, and the rest have the right size but let group or others in.
    const struct {
        const char* what;
        std::string content;
        unsigned mode;
    } cases[] = {
        {"short", std::string(31, 'k'), 0600},
        {"long", std::string(33, 'k'), 0600},
        {"empty", "", 0600},
        {"group readable", std::string(32, 'k'), 0640},
        {"world readable", std::string(32, 'k'), 0604},
        {"group writable", std::string(32, 'k'), 0620},
    };
    for (const auto& unfit : cases) {
        SCOPED_TRACE(unfit.what);
        WriteFile(keyFile_, unfit.content);
        ::chmod(keyFile_.c_str(), unfit.mode);
        EXPECT_THROW(protector_.Protect("x"), ProtectException);
        // Not empty and valid Base64, so the call gets as far as the key file. It must throw here,
        // as nullopt would blame the text.
        EXPECT_THROW(protector_.Unprotect(Base64::Encode(std::vector<std::uint8_t>(40, 1))), ProtectException);
        EXPECT_EQ(ReadText(keyFile_), unfit.content);
        EXPECT_EQ(ModeOf(keyFile_), unfit.mode);
    }
}

TEST_F(SecretProtectorTest, ConcurrentFirstUseMakesOneKey)
{
    // Sized in advance, so each thread writes its own element and nothing is reallocated.
    std::vector<std::string> stored(6);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < stored.size(); ++t)
        threads.emplace_back([this, &stored, t] { stored[t] = protector_.Protect("p" + std::to_string(t)); });
    for (std::thread& thread : threads)
        thread.join();
    // Had two threads kept different keys, the texts of one of them would fail here.
    for (std::size_t t = 0; t < stored.size(); ++t)
        EXPECT_EQ(protector_.Unprotect(stored[t]), "p" + std::to_string(t));
    // The key file must be the sole entry: nothing used while making it may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keyFile_.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SecretProtectorPath, DefaultKeyFileIsBesideTheSettings)
{
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", "/x/config");
    EXPECT_EQ(SecretProtector::DefaultKeyPath(), "/x/config/Moss Harbor/Kadrum/secret.key");
}

} // namespace
} // namespace kd
