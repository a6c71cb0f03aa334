// Text lines of files written on either platform.
#include "loading/TextLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// Writes the bytes to a file and reads until ReadLine returns false. Each call reuses the same
// file name, so the calls in one test replace each other's content.
std::vector<std::string> Lines(const kd::test::TempFolder& folder, const std::string& bytes)
{
    TextLineReader reader(folder.Write("lines.txt", bytes));
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TextLineReaderTest, EndsLinesAtLineFeedsWithOrWithoutCarriageReturn)
{
    using Lines_ = std::vector<std::string>;
    const kd::test::TempFolder folder;
    EXPECT_EQ(Lines(folder, "a\nb\n"), (Lines_{"a", "b"}));
    EXPECT_EQ(Lines(folder, "a\r\nb\r\n"), (Lines_{"a", "b"}));
    // The empty line in the middle is kept, and the last line counts although no line feed ends
    // it.
    EXPECT_EQ(Lines(folder, "a\r\n\r\nb"), (Lines_{"a", "", "b"}));
    // Only the carriage return right before a line feed belongs to the end.
    EXPECT_EQ(Lines(folder, "a\rb\r\r\n"), (Lines_{"a\rb\r"}));
    // A lone line feed ends one empty line, while an empty file has none.
    EXPECT_EQ(Lines(folder, "\n"), (Lines_{""}));
    EXPECT_EQ(Lines(folder, ""), (Lines_{}));
    // The explicit lengths keep the zero byte in the strings; built from the literal alone they
    // would stop after "a".
    EXPECT_EQ(Lines(folder, std::string("a\0b\n", 4)), (Lines_{std::string("a\0b", 3)}));
}

TEST(TextLineReaderTest, ReadsLinesAcrossAndBeyondItsBuffer)
{
    const kd::test::TempFolder folder;
    const std::string longLine(200000, 'x');
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 12000; ++i) {
        const std::string line = "line " + std::to_string(i);
        // Alternating endings vary the line lengths, so reads of this text of about 127,000 bytes
        // can break at many different places within a line or its ending.
        bytes += line + (i % 2 ? "\r\n" : "\n");
        expected.push_back(line);
    }
    // A single line of 200,000 characters has to come back in one piece, and the file then ends
    // without a line feed.
    bytes += longLine + "\r\n" + "last";
    expected.push_back(longLine);
    expected.push_back("last");
    EXPECT_EQ(Lines(folder, bytes), expected);
}

TEST(TextLineReaderTest, AMissingFileHasNoLines)
{
    // Opening a missing file does not throw. The reader stays closed, and reading from it behaves
    // as at the end of a file.
    TextLineReader reader("/nonexistent/kadrum/lines.txt");
    std::string line;
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.ReadLine(line));
}
