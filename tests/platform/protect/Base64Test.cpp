/*
 * Checks Base64 in both directions: known pairs must encode and decode exactly, and text that
 * Encode could not have produced must decode to nullopt.
 */
#include "platform/protect/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64, KnownVectorsRoundTrip)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x00?"s, "//4APw=="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Of(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Of(plain)) << encoded;
    }
}

TEST(Base64, RefusesAnythingEncodeWouldNotWrite)
{
    // Unused bits must be zero: "Zg==" is "f", but "h" is 33, binary 100001, and sets one of the
    // four spare bits. "Zm9=" fails likewise in its two spare bits.
    for (const char* text : {"Zg", "Zg=", "Zg===", "Z===", "Zm9", "Zh==", "Zm9=", "Zg==Zg==", "=Zg=",
                             "Zm 9v", "Zm9v\n", "Zm9*", "Zm-_"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace kd
