#include "loading/ModuleSignature.h"

#include <gtest/gtest.h>

#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/TempFolder.h"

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

    kd::test::TempFolder temp{"kadrum-signature"};
    const auto file = temp.Write("a.zip", data);
    EXPECT_TRUE(signature.VerifyFile(file, temp.Write("a.zip.sig", good)));
    EXPECT_FALSE(signature.VerifyFile(file, temp.Write("b.zip.sig", flipped)));
    EXPECT_FALSE(signature.VerifyFile(file, temp.Path() / "missing.sig"));
}

} // namespace
