/*
 * Exercises an object that holds one named piece of content with a type. Text given to SetText is
 * tidied, then read back raw or as plain text, while content loaded from disk can be saved,
 * expanded or archived. Comparisons and word searches work on the plain text, so tags do not
 * count. The object remembers the disk copies it made, and both DeleteCopies and the destructor
 * remove them. The archive tests compare exact bytes, so a change of layout shows up here.
 */
#include "core/CKdFile.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/archive/ArchiveException.h"
#include "tests/core/RecordArchive.h"
#include "tests/platform/archive/GoldenBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::LoadObject;
using kd::test::StoredRegistry;
using kd::test::W;

TEST(CKdFileTest, SetTextJoinsLinesBrokenInsideASentence)
{
    // In "a\n\nb" the first line feed is followed by another one and stays; the second is followed
    // by "b" and becomes a blank, giving "a\n b".
    struct Case {
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {W("Фильм о\nлюбви"), W("Фильм о любви")},         // lower-case letter: one line
        {W("Фильм.\nВ ролях"), W("Фильм.\nВ ролях")},      // capital letter
        {"Part\n2", "Part\n2"},                              // digit
        {"Part\n two", "Part\n two"},                        // blank
        {"ends\n", "ends\n"},                                // final line feed kept
        {"one\nx", "one x"},                                 // one-character last line
        {"a\n\nb", "a\n b"},                                 // only the last break joins
        {"no breaks", "no breaks"},
    };
    for (const Case& c : cases) {
        CKdFile file("a");
        file.SetText(c.text);
        EXPECT_EQ(file.GetText(), c.stored) << kd::test::U(c.text);
        EXPECT_EQ(file.GetType(), "txt");
    }
}

TEST(CKdFileTest, PlainTextTurnsMarkupIntoBlanks)
{
    // Tags give way to blanks of the same length: "<b>" leaves three and "</b>" four, so the first
    // case keeps its eight bytes.
    struct Case {
        std::string content;
        std::string plain;
    };
    const Case cases[] = {
        {"<b>x</b>", "   x    "},                 // each tag byte a blank
        {" <b>x</b>", " x    "},                  // a blank before the tag stops them
        {"a  b", "a b"},                          // copied blank runs shrink
        {"<a href=\"x>y\">t</a>", std::string(14, ' ') + "t" + std::string(4, ' ')}, // quoted ">" keeps the tag open
        {"say \"hi\"", "say \"hi\""},
    };
    for (const Case& c : cases) {
        CKdFile file("a");
        file.SetText(c.content); // no line feeds: stored unchanged
        EXPECT_EQ(file.GetPlainText(), c.plain) << c.content;
    }
}

TEST(CKdFileTest, TextComparisonsWorkOnThePlainText)
{
    CKdFile file("a");
    file.SetText(W("<p>Ночной  <b>дозор</b></p>"));
    // The plain text starts with the blanks left by "<p>" and still matches, so the ends of the
    // file's own text are ignored.
    EXPECT_TRUE(file.IsSameText(W("Ночной дозор")));
    EXPECT_FALSE(file.IsSameText(W(" Ночной дозор"))); // the given text is not trimmed
    EXPECT_FALSE(file.IsSameText(W("Дневной дозор")));

    file.SetText("Night\nwatch ");
    // The stored text is "Night watch " after the join. The double blank in the argument counts as
    // one, although the argument's ends are not trimmed.
    EXPECT_TRUE(file.IsSameText("Night  watch"));

    file.SetText(W("<i>Ночной</i> ДОЗОР"));
    EXPECT_TRUE(file.ContainsAnyWord({"x", W("Дозор")}));
    EXPECT_FALSE(file.ContainsAnyWord({W("день"), "i"})); // tag names are not text
    // Passing true asks for whole words: "ночн" occurs in the text only as part of a longer word.
    // Case is ignored.
    EXPECT_TRUE(file.FindText(W("ночной"), true));
    EXPECT_FALSE(file.FindText(W("ночн"), true));
}

TEST(CKdFileTest, DiskCopiesAreWrittenExpandedAndDeleted)
{
    const kd::test::TempFolder folder;
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit,
    // "\x07001" would be one escape.
    const auto source = folder.Write("page.htm", std::string("<img src=\"\x07") + "001.gif\">");
    CKdFile file("page");
    ASSERT_TRUE(file.LoadFromDisk(source, "htm"));
    EXPECT_EQ(file.GetType(), "htm");
    EXPECT_EQ(file.GetSize(), 20u);

    std::string page = "head:";
    // Appends to the given string and puts the given prefix in place of byte 7, so "001.gif"
    // becomes "/tmp/ext001001.gif".
    ASSERT_TRUE(file.WriteExpanded(page, "/tmp/ext001"));
    EXPECT_EQ(page, "head:<img src=\"/tmp/ext001001.gif\">");

    const auto copy = folder.Path() / "copy.htm";
    ASSERT_TRUE(file.SaveToDisk(copy));
    EXPECT_EQ(kd::test::ReadText(copy), file.GetText());
    std::filesystem::remove(copy);
    ASSERT_TRUE(file.SaveToDisk(copy));
    ASSERT_TRUE(file.SaveToDisk(folder.Path() / "gone.htm"));
    std::filesystem::remove(folder.Path() / "gone.htm");
    EXPECT_FALSE(file.DeleteCopies()); // one copy was gone already; the others are still tried
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(file.GetCopies().empty());

    // A failed load still drops the old content: the size falls from 20 to 0.
    EXPECT_FALSE(file.LoadFromDisk(folder.Path() / "missing", "gif"));
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.GetType(), "htm"); // the type is only taken on success
    EXPECT_FALSE(file.SaveToDisk(folder.Path() / "no" / "such" / "folder"));
}

TEST(CKdFileTest, DestructorDeletesTheCopies)
{
    const kd::test::TempFolder folder;
    const auto copy = folder.Path() / "x.txt";
    {
        // The inner block ends the object's life before the last check.
        CKdFile file("x");
        file.SetText("text");
        ASSERT_TRUE(file.SaveToDisk(copy));
        ASSERT_TRUE(std::filesystem::exists(copy));
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST(CKdFileTest, TypesThatMayBecomeExtensions)
{
    // One to eight ASCII letters or digits pass; the ninth character makes "123456789" fail.
    for (const char* type : {"htm", "gif", "JPEG", "mp3", "12345678"})
        EXPECT_TRUE(CKdFile::IsSafeType(type)) << type;
    for (const char* type : {"", "../x", "a/b", "g.if", "123456789", "gif ", "\x97"})
        EXPECT_FALSE(CKdFile::IsSafeType(type)) << type;
}

TEST(CKdFileTest, StoresNameTypeSizeAndRawContent)
{
    CKdFile file("r1");
    // The length is passed explicitly, since a plain literal would end at the zero byte.
    file.SetText(std::string("a\0b", 3));
    file.AddReference();
    const Bytes bytes = kd::test::StoreObjects(&file);
    EXPECT_EQ(bytes, kd::test::Hex("FFFF 0100 0700 'CKdFile' | 02 'r1' 03 'txt' 03000000 610062"));

    const auto loaded = LoadObject<CKdFile>(bytes, StoredRegistry());
    EXPECT_EQ(loaded->GetName(), "r1");
    EXPECT_EQ(loaded->GetType(), "txt");
    EXPECT_EQ(loaded->GetText(), std::string("a\0b", 3));
    EXPECT_EQ(loaded->GetReferences(), 0); // counted by the reviews that load it
}

TEST(CKdFileTest, RefusesSizesTheDataCannotHold)
{
    // The announced size is signed and little-endian: FFFFFF7F reads as 2147483647 and FFFFFFFF as
    // -1.
    const char* damaged[] = {
        "FFFF 0100 0700 'CKdFile' | 02 'r1' 03 'txt' 04000000 610062",  // one byte short
        "FFFF 0100 0700 'CKdFile' | 02 'r1' 03 'txt' FFFFFF7F 61",      // 2 GB announced
        "FFFF 0100 0700 'CKdFile' | 02 'r1' 03 'txt' FFFFFFFF 61",      // negative
    };
    for (const char* hex : damaged)
        EXPECT_THROW(LoadObject<CKdFile>(kd::test::Hex(hex), StoredRegistry()), kd::ArchiveException) << hex;
}

} // namespace
