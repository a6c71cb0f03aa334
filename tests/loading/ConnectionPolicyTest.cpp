/*
 * Checks that ParseConnectionPolicy turns three slash-separated, case-sensitive words into a bit
 * mask, three bits per position and none for None, and refuses text with missing, empty, extra or
 * padded words.
 */
#include "loading/ConnectionPolicy.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionPolicy, ThreeWordsGiveTheirTriples)
{
    struct Case {
        const char* text;
        bool valid;
        std::uint16_t policy = 0;
    };
    const Case cases[] = {
        {"Restricted/Normal/Unlimited", true, 0x001 | 0x010 | 0x100},
        {"Unlimited/Restricted/Normal", true, 0x004 | 0x008 | 0x080},
        {"None/None/None", true, 0},
        {"Normal/None/Normal", true, 0x002 | 0x080},
        {"Normal/Normal", false},
        {"Normal", false},
        {"/Normal/Normal", false},
        {"Normal//Normal", false},
        {"Normal/Normal/", false},
        {"normal/Normal/Normal", false},
        {"Normal/Normal/Normal/", false},
        {"Normal/Normal/Normal/Normal", false},
        {"Normal /Normal/Normal", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Starts from a value that no valid row expects, so a refused text must leave the caller's
        // policy untouched and "None/None/None" must really write 0.
        std::uint16_t policy = 0xFFFF;
        EXPECT_EQ(ParseConnectionPolicy(c.text, policy), c.valid) << c.text;
        EXPECT_EQ(policy, c.valid ? c.policy : 0xFFFF) << c.text;
    }
}

} // namespace
