/*
 * Feeds text to a LineReader in blocks of different sizes and checks the lines that its handler
 * gets. ReadAll feeds the blocks in order, then calls Finish, which brings out a last line that
 * has no line feed. The last test checks that a handler returning false ends the reading within
 * the same Feed.
 */
#include "platform/http/LineReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string> ReadAll(const std::vector<std::string>& blocks)
{
    std::vector<std::string> lines;
    LineReader reader([&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    for (const auto& block : blocks)
        EXPECT_TRUE(reader.Feed(block));
    EXPECT_TRUE(reader.Finish());
    return lines;
}

TEST(LineReaderTest, CutsLinesWhereverTheBlocksEnd)
{
    // CR LF and a bare LF both end a line, while a CR with other text after it stays in the line,
    // so this gives five lines.
    const std::string text = "one\r\ntwo\n\nthree\rfour\r\nlast";
    const std::vector<std::string> expected = {"one", "two", "", "three\rfour", "last"};
    EXPECT_THAT(ReadAll({text}), ElementsAreArray(expected));
    std::vector<std::string> bytes;
    for (char c : text)
        bytes.emplace_back(1, c);
    EXPECT_THAT(ReadAll(bytes), ElementsAreArray(expected));
    EXPECT_THAT(ReadAll({"on", "e\r", "\ntw", "o\n\n", "three\rfour\r\nlast"}), ElementsAreArray(expected));
}

TEST(LineReaderTest, EndsWithoutAnExtraLineAfterTheLastLineFeed)
{
    EXPECT_THAT(ReadAll({"a\nb\n"}), ElementsAre("a", "b"));
    EXPECT_THAT(ReadAll({"\n"}), ElementsAre(""));
    EXPECT_THAT(ReadAll({""}), ElementsAre());
    // A CR at the very end is cut off even though no LF follows.
    EXPECT_THAT(ReadAll({"tail\r"}), ElementsAre("tail"));
}

TEST(LineReaderTest, StopsWhenTheHandlerSaysSo)
{
    std::vector<std::string> lines;
    LineReader reader([&](std::string_view line) {
        lines.emplace_back(line);
        return line != "stop";
    });
    EXPECT_FALSE(reader.Feed("a\nstop\nb\n"));
    EXPECT_THAT(lines, ElementsAre("a", "stop"));
}

} // namespace
} // namespace kd
