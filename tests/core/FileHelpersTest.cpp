/*
 * Checks three file functions against real temporary files and folders: writing text with optional
 * line-end conversion, emptying a folder, and summing bytes. The tests share nothing, so they can
 * run in any order. Null streams and missing paths are covered too, and there the functions must
 * return quietly.
 */
#include "core/FileHelpers.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using kd::test::TempFolder;
using kd::test::WriteFile;

TEST(FileHelpersTest, WriteFileTextWritesTheBytesWithOptionalCrLf)
{
    struct Case {
        std::string text;
        bool crlf;
        std::string written;
    };
    const Case cases[] = {
        {"a\nb\n", false, "a\nb\n"},
        {"a\nb\n", true, "a\r\nb\r\n"},
        {"\n\n", true, "\r\n\r\n"},
        {"a\r\nb", true, "a\r\r\nb"}, // every line feed, even one after a carriage return
        {"a\0b"s, true, "a\0b"s},     // bytes as they are, no terminating zero
        {"", true, ""},
    };
    for (const Case& c : cases) {
        // A new stream for each case, so that ReadStream sees the bytes of one write.
        const kd::test::FilePointer file = kd::test::TempStream();
        ASSERT_TRUE(file);
        EXPECT_TRUE(WriteFileText(file.get(), c.text, c.crlf));
        EXPECT_EQ(kd::test::ReadStream(file.get()), c.written) << c.text;
    }
    // A null stream is reported through the result.
    EXPECT_FALSE(WriteFileText(nullptr, "a", false));
}

TEST(FileHelpersTest, DeleteFilesInFolderKeepsSubfolders)
{
    for (const bool trailingSeparator : {true, false}) {
        const TempFolder folder;
        WriteFile(folder.Path() / "a.txt", "a");
        WriteFile(folder.Path() / "no-extension", "b");
        WriteFile(folder.Path() / ".hidden", "c");
        fs::create_directory(folder.Path() / "sub");
        WriteFile(folder.Path() / "sub" / "kept.txt", "d");

        // Appending an empty path adds the separator, so both spellings of the folder are tried.
        const fs::path argument = trailingSeparator ? folder.Path() / "" : folder.Path();
        DeleteFilesInFolder(argument);

        EXPECT_FALSE(fs::exists(folder.Path() / "a.txt")) << trailingSeparator;
        EXPECT_FALSE(fs::exists(folder.Path() / "no-extension")) << trailingSeparator;
        EXPECT_FALSE(fs::exists(folder.Path() / ".hidden")) << trailingSeparator;
        // The file inside proves that the subfolder was neither removed nor emptied.
        EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "kept.txt")) << trailingSeparator;
    }
    // There is nothing to compare here: an exception for the missing folder would fail the test.
    DeleteFilesInFolder("/nonexistent/kadrum/folder/");
}

TEST(FileHelpersTest, SumFileBytesAddsUnsignedBytes)
{
    const TempFolder folder;
    WriteFile(folder.Path() / "small", "\xFF\x01\x80"s);
    // 255 + 1 + 128 = 384; summing the bytes as signed chars would give -128.
    EXPECT_EQ(SumFileBytes(folder.Path() / "small"), 0xFFu + 0x01u + 0x80u);

    // Longer than one read of the file.
    WriteFile(folder.Path() / "large", std::string(200000, '\xFF'));
    EXPECT_EQ(SumFileBytes(folder.Path() / "large"), 200000u * 0xFFu);

    WriteFile(folder.Path() / "empty", "");
    EXPECT_EQ(SumFileBytes(folder.Path() / "empty"), 0u);
    // A missing file gives the same 0 as an empty one, so callers can't tell them apart.
    EXPECT_EQ(SumFileBytes(folder.Path() / "missing"), 0u);
}

} // namespace
