/*
 * Checks that a signature holds for one key and one run of bytes, and that an archive's signature
 * file also ties down the archive's name and stamp. Both tests sign with a fresh test key, show
 * that the good signature is accepted, then alter the input and expect a refusal. On success
 * VerifyArchive yields the signed stamp itself, here 1700000000.
 */
#include "loading/ModuleSignature.h"

#include <gtest/gtest.h>

#include <string>

#include "loading/ModuleSignatureFile.h"
#include "tests/loading/UpdateTestSupport.h"

namespace {

TEST(ModuleSignatureTest, AcceptsOnlyTheKeysSignatureOfTheseBytes)
{
    const kd::test::TestKeyPair key;
    const kd::test::TestKeyPair otherKey;
    const ModuleSignature signature(key.PublicKey());
    const std::string data = "PK\x03\x04 module";
    const std::string good = key.Sign(data);

    EXPECT_TRUE(signature.Verify(data, good));
    std::string flipped = good;
    flipped[10] ^= 1;
    EXPECT_FALSE(signature.Verify(data, flipped));
    EXPECT_FALSE(signature.Verify(data + "x", good));
    EXPECT_FALSE(signature.Verify(data, good.substr(0, 63)));
    EXPECT_FALSE(signature.Verify(data, good + "x"));
    EXPECT_FALSE(signature.Verify(data, otherKey.Sign(data)));
    EXPECT_FALSE(ModuleSignature().Verify(data, good)); // the program's own key
}

TEST(ModuleSignatureTest, ArchiveSignatureBindsNameStampAndBytes)
{
    const kd::test::TestKeyPair key;
    const ModuleSignature signature(key.PublicKey());
    const std::string archive = "PK\x03\x04 loader";
    const std::string good = key.SignArchive("loader.zip", archive, 1700000000);
    // An assertion, because the refusals below prove nothing unless the unaltered file is
    // accepted.
    ASSERT_EQ(signature.VerifyArchive(archive, "loader.zip", good), 1700000000);
    EXPECT_EQ(signature.VerifyArchive(archive, "LOADER.ZIP", good), 1700000000);
    EXPECT_EQ(ModuleSignatureFile::Parse(good)->Write(), good);

    // The text to replace must occur in the good file: otherwise find gives npos and replace
    // throws std::out_of_range.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string archive;
        std::string name;
        std::string signatureFile;
    };
    // The changed name line is paired with a request for that same new name, so the names agree
    // and the signature has to refuse it. The path is signed by the right key under the very name
    // asked for, so the refusal must come from the rule for names.
    const Case cases[] = {
        {"other bytes", archive + "x", "loader.zip", good},
        {"asked for under another name", archive, "orvelo.zip", good},
        {"the name line changed", archive, "orvelo.zip", replaced("name=loader.zip", "name=orvelo.zip")},
        {"the stamp changed", archive, "loader.zip", replaced("stamp=1700000000", "stamp=1800000000")},
        {"the stamp padded", archive, "loader.zip", replaced("stamp=1700000000", "stamp=01700000000")},
        {"by another key", archive, "loader.zip", kd::test::TestKeyPair().SignArchive("loader.zip", archive, 1700000000)},
        {"a raw signature", archive, "loader.zip", key.Sign(archive)},
        {"a line more", archive, "loader.zip", good + "extra=1\n"},
        {"upper-case hex", archive, "loader.zip", replaced("signature=", "signature=A").erase(good.size() - 2, 1)},
        {"a path as name", archive, "../loader.zip", key.SignArchive("../loader.zip", archive, 1)},
        {"empty", archive, "loader.zip", ""},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(signature.VerifyArchive(c.archive, c.name, c.signatureFile)) << c.what;
}

} // namespace
