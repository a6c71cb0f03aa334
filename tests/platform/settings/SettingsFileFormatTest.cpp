/*
 * Checks the text form of a settings tree in both directions: Write turns a SettingsSection into
 * lines, and Read parses lines back or fails with an error naming the line. One case fixes the
 * exact output, another sends every byte value through both calls, and others feed Read
 * hand-edited or malformed text. Trees are compared through Flatten, which lists sections and
 * values in one map. The last case covers very deep section paths, where reading has a cap and
 * writing has to manage on a small stack.
 */
#include "platform/settings/SettingsFileFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <pthread.h>
#include <string>
#include <vector>

#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;
using ::testing::HasSubstr;

using Bytes = std::vector<std::uint8_t>;
// Every value of a tree by "section path|value name"; empty sections as path only.
using Flat = std::map<std::string, SettingsValue>;

// Goes down the tree depth first, adding each name to the path: AutoSave in Settings\General gets
// the key "Settings\General|AutoSave". A section without values gets an entry of its own, so a
// lost empty section shows up as a difference. The root has an empty path and gets no such entry.
void Flatten(const SettingsSection& section, const std::string& path, Flat& out)
{
    if (!path.empty() && section.values().empty())
        out.emplace(path, SettingsValue(std::string("<empty section>")));
    for (const auto& [name, value] : section.values())
        out.emplace(path + "|" + name, value);
    for (const auto& [name, child] : section.children())
        Flatten(*child, path.empty() ? name : path + "\\" + name, out);
}

Flat Flatten(const SettingsSection& root)
{
    Flat out;
    Flatten(root, "", out);
    return out;
}

// Reports a failed read with its error text and goes on with an empty tree. EXPECT is used because
// the fatal ASSERT macros work only in functions that return void.
SettingsSection ReadOrFail(std::string_view text)
{
    std::string error;
    auto root = SettingsFileFormat::Read(text, error);
    EXPECT_TRUE(root) << error;
    return root ? std::move(*root) : SettingsSection();
}

TEST(SettingsFileFormat, WritesReadableUtf8Lines)
{
    SettingsSection root;
    root.Make({"Settings", "General"}).SetValue("AutoSave", 1);
    root.Make({"Settings", "General"}).SetValue("CoverTitle", W("Моя фильмотека"));
    root.Make({"Settings", "Connections"}).SetValue("ProxyPort", -8);
    root.Make({"Views", "General"}).SetValue("Placement", Bytes{0x2c, 0x00, 0xff});
    root.Make({"Views", "General"}).SetValue("Empty", Bytes{});
    // Takes in a backslash, quotes, a line end and the byte 0x98. In the expected text each of
    // them becomes a backslash escape, while the Cyrillic letters stay readable.
    root.Make({"Recent File List"}).SetValue("File1", W("C:\\Фильмы\\\"a\".kdm") + "\n\x98");
    // A section without values must still get its header line. Names in headers use percent
    // escapes instead of backslashes, so "%" turns into %25 and the byte 1 into %01.
    root.Make({W("AutoExports"), W("Мои%\x01.kdm")});

    // Parents such as [Settings] get a header even though they hold no values. Sections and values
    // come out sorted by name, not in the order they were made above.
    EXPECT_EQ(SettingsFileFormat::Write(root),
              "# Kadrum settings\n"
              "[AutoExports]\n"
              "[AutoExports\\Мои%25%01.kdm]\n"
              "[Recent File List]\n"
              "\"File1\"=str:\"C:\\\\Фильмы\\\\\\\"a\\\".kdm\\n\\x98\"\n"
              "[Settings]\n"
              "[Settings\\Connections]\n"
              "\"ProxyPort\"=dword:-8\n"
              "[Settings\\General]\n"
              "\"AutoSave\"=dword:1\n"
              "\"CoverTitle\"=str:\"Моя фильмотека\"\n"
              "[Views]\n"
              "[Views\\General]\n"
              "\"Empty\"=hex:\n"
              "\"Placement\"=hex:2c00ff\n");
}

TEST(SettingsFileFormat, EveryByteOfNamesTextsAndBlocksSurvives)
{
    std::string allBytes;
    Bytes allValues;
    for (int b = 0; b < 256; ++b) {
        allBytes += static_cast<char>(b);
        allValues.push_back(static_cast<std::uint8_t>(b));
    }
    std::string sectionName = allBytes;
    // The backslash separates names in a path, so no section name can contain one; the reader
    // refuses even its escaped form, %5c. Value names keep all 256 bytes.
    std::erase(sectionName, '\\');

    SettingsSection root;
    SettingsSection& section = root.Make({"Top", sectionName});
    section.SetValue(allBytes, allBytes);
    // An empty value name with an empty string is legal and has to survive.
    section.SetValue("", std::string());
    section.SetValue("Block", allValues);
    // Outer blanks belong to the name and the text here, so the reader may trim only around a line
    // and never inside the quotes.
    section.SetValue(" spaced name ", std::string("  padded  "));
    for (const std::int32_t number : {0, -1, INT32_MIN, INT32_MAX})
        section.SetValue("N" + std::to_string(number), number);
    root.Make({"Empty", "Leaf"});

    const std::string text = SettingsFileFormat::Write(root);
    EXPECT_EQ(Flatten(ReadOrFail(text)), Flatten(root));
}

TEST(SettingsFileFormat, ReaderToleratesEditorsAndMergesRepeats)
{
    // Packs a byte order mark, mixed line ends, indentation, blank lines and a last line without a
    // line end into one text. The second header repeats the first section in another case and has
    // to continue it, not start a new one.
    const SettingsSection root = ReadOrFail(
        "\xEF\xBB\xBF# comment\r\n"
        "\r\n"
        "  [Settings\\General]  \r\n"
        "\t\"AutoSave\"=dword:0\r\n"
        "\"Big\"=dword:4294967295\n"
        "\"Low\"=dword:-2147483648\n"
        "\"Title\"=str:\"\xC2\x98\\x41\"\n"
        "[settings\\GENERAL]\n"
        "\"autosave\"=dword:007\n"
        "\"Bytes\"=hex:0A0b");
    const SettingsSection* general = root.Find({"Settings", "General"});
    ASSERT_TRUE(general);
    EXPECT_EQ(root.ChildNames(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(general->ValueNames(), (std::vector<std::string>{"AutoSave", "Big", "Bytes", "Low", "Title"}));
    // The later line wins: "autosave" replaces the 0 read first, and 007 counts as 7 despite its
    // leading zeros. The name keeps its first spelling, as the list above shows.
    EXPECT_EQ(*general->FindValue("AutoSave"), SettingsValue(7));
    // The range runs from -2147483648 to 4294967295. Numbers above INT32_MAX wrap into the same 32
    // bits, so 4294967295 becomes -1.
    EXPECT_EQ(*general->FindValue("Big"), SettingsValue(-1));
    EXPECT_EQ(*general->FindValue("Low"), SettingsValue(INT32_MIN));
    // The literal is split because "\x98A" would be read as one long hex escape. The file spells
    // the first byte as the UTF-8 pair C2 98 and the "A" as \x41.
    EXPECT_EQ(*general->FindValue("Title"), SettingsValue(std::string("\x98" "A")));
    EXPECT_EQ(*general->FindValue("Bytes"), SettingsValue(Bytes{0x0a, 0x0b}));
}

TEST(SettingsFileFormat, RefusesMalformedFilesNamingTheLine)
{
    // Each text breaks one rule. Limits are tested one step outside: 4294967296 is one above the
    // largest dword and -2147483649 one below the smallest.
    const char* const cases[] = {
        "\"AutoSave\"=dword:1",                     // before any section
        "[]",
        "[Settings\\\\General]",
        "[Settings\\]",
        "[Settings",
        "[Bad%5cName]",                             // would split the path
        "[Bad%g0]",
        "[A]\nAutoSave=dword:1",
        "[A]\n\"AutoSave\" = dword:1",
        "[A]\n\"AutoSave\"=dword:",
        "[A]\n\"AutoSave\"=dword:+1",
        "[A]\n\"AutoSave\"=dword:4294967296",
        "[A]\n\"AutoSave\"=dword:-2147483649",
        "[A]\n\"AutoSave\"=dword:1x",
        "[A]\n\"AutoSave\"=float:1",
        "[A]\n\"B\"=hex:abc",
        "[A]\n\"B\"=hex:zz",
        "[A]\n\"B\"=str:\"open",
        "[A]\n\"B\"=str:\"end\\\"",
        "[A]\n\"B\"=str:\"\\q\"",
        "[A]\n\"B\"=str:\"\\x4\"",
        "[A]\n\"B\"=str:\"x\" tail",
        "[A]\n\"B\"=str:\"\xC3(\"",                 // not UTF-8
        "[A]\n\"B\"=str:\"\xE2\x98\x85\"",          // no Windows-1251 character
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(SettingsFileFormat::Read(text, error));
        EXPECT_THAT(error, HasSubstr("line "));
    }

    std::string error;
    EXPECT_FALSE(SettingsFileFormat::Read("# one\n[A]\n\n\"B\"=dword:x\n", error));
    EXPECT_THAT(error, HasSubstr("line 4"));
}

// Runs the call on a thread of the given stack size and waits for it.
void RunOnStack(std::size_t stackSize, const std::function<void()>& call)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // The call fails for sizes below the system's minimum thread stack, and the assertion then
    // stops before any thread is started.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackSize), 0);
    pthread_t thread;
    // Only the address is handed over, with no copy made. That works because the caller's function
    // object outlives the join below.
    auto* callable = const_cast<std::function<void()>*>(&call);
    ASSERT_EQ(pthread_create(&thread, &attributes, [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    }, callable), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A file may name no section path deeper than the cap (a path of 100 000
// names once crashed every later save), and the writer takes any depth
// without going down the stack.
TEST(SettingsFileFormat, SectionPathsAreCappedOnReadingAndWrittenWithoutRecursion)
{
    // Builds a file with one section of the given depth and one value in it; depth 3 gives
    // "[A\A\A]".
    const auto file = [](std::size_t depth) {
        std::string text = "[A";
        for (std::size_t i = 1; i < depth; ++i)
            text += "\\A";
        return text + "]\n\"V\"=dword:1\n";
    };
    // Tries a path far beyond the cap and one just a single name too deep, so that an off-by-one
    // in the limit would show.
    for (const std::size_t depth : {std::size_t {100000}, SettingsFileFormat::kMaxDepth + 1}) {
        SCOPED_TRACE(depth);
        std::string error;
        EXPECT_FALSE(SettingsFileFormat::Read(file(depth), error));
        EXPECT_THAT(error, HasSubstr("line 1: the section path is deeper than 512 names"));
    }

    // A path of exactly the cap's length has to be accepted.
    const SettingsSection deepest = ReadOrFail(file(SettingsFileFormat::kMaxDepth));
    std::string expected = "# Kadrum settings\n";
    // A path of n one-letter names has 2n - 1 characters. With a cap of 512 the longest one taken
    // is 1023 long, the next would be 1025, so there is one header for each level.
    for (std::string path = "A"; path.size() < 2 * SettingsFileFormat::kMaxDepth; path += "\\A")
        expected += "[" + path + "]\n";
    expected += "\"V\"=dword:1\n";
    std::string text;
    // Far less than one frame a level would need.
    RunOnStack(32 * 1024, [&] { text = SettingsFileFormat::Write(deepest); });
    EXPECT_EQ(text, expected);
}

} // namespace
} // namespace kd
