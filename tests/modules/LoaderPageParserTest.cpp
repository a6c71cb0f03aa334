// The recognition module's reading of pages by a site description's parser
// dialect (LoadFromBuffer): the demo site, patterns that a backtracking
// matcher takes exponential time on, patterns the matcher refuses and the
// job's cancel flag.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ExpertTestSupport.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

namespace fs = std::filesystem;
using kd::test::W;

// The outcome of one call of the module. The listing stays empty when the call left no output
// file, so a refusal before any writing differs from a page without programmes, which still leaves
// the header line.
struct Parsed {
    std::int32_t result = 0;
    std::string listing;
    std::string log; // Windows-1251
};

// The site description's text and the page as the module gets it.
Parsed Parse(const std::string& site, const std::string& page, const std::int32_t* cancel = nullptr)
{
    kd::ModuleLibrary loader;
    EXPECT_TRUE(loader.Load(LOADER_MODULE)) << loader.Error();
    const auto loadFromBuffer = loader.Find<LoadFromBufferFunction>("LoadFromBuffer");
    EXPECT_NE(loadFromBuffer, nullptr);
    kd::XmlDocument description;
    EXPECT_TRUE(description.LoadText(site, kd::XmlTextEncoding::Declared));
    // A folder for each call keeps an earlier call's out.txt from being read as this one's.
    const kd::test::TempFolder folder;
    const std::string output = (folder.Path() / "out.txt").string();
    std::FILE* log = std::tmpfile();
    // The request holds bare pointers into page, output and description, so all three must outlive
    // the call. The page goes without a length and therefore ends at its first zero byte.
    BufferRequest request{page.c_str(), output.c_str(), "", log, {}, description.Raw(), nullptr, cancel};
    Parsed parsed;
    // EXPECT_NE records a failure but does not stop the function, hence the guard here before the
    // pointer is called.
    parsed.result = loadFromBuffer != nullptr ? loadFromBuffer(&request) : -1;
    if (fs::exists(output))
        parsed.listing = kd::test::ReadText(output);
    // The module has written to this stream and it is read next; C requires a repositioning
    // between the two, which also brings the reading back to the start.
    std::rewind(log);
    parsed.log = kd::test::ReadStream(log);
    std::fclose(log);
    return parsed;
}

// A finding of testing from outside: the site description, a zero byte, the
// page.
std::pair<std::string, std::string> Finding(const char* name)
{
    const std::string bytes = kd::test::ReadText(fs::path(KADRUM_FIXTURES_DIR) / "pages" / name);
    const std::size_t zero = bytes.find('\0');
    EXPECT_NE(zero, std::string::npos) << name;
    // Without a zero byte, npos + 1 wraps to 0 and both halves would be the whole file; the
    // expectation above reports that case.
    return {bytes.substr(0, zero), bytes.substr(zero + 1)};
}

TEST(LoaderPageParserTest, TheDemoSitesTextPagesBecomeBlocks)
{
    const std::string site = kd::test::ReadText(fs::path(KADRUM_SOURCE_DIR) / "data" / "Sites" / "demo.kds");
    // The page mixes regular lines with awkward ones: 9:05 with two spaces after it must come out
    // as 09:05 and one tab, the advertising line must vanish, and the second channel line must
    // open a block of its own under its own date.
    const Parsed parsed = Parse(site, W("Канал: СТС\r\n17.03 воскресенье\r\n05:00 Утро\r\n"
                                        "21:30 Х/ф \"Экипаж\" (СССР, 1979)\r\nреклама\r\n"
                                        "Канал: Дом кино\r\n18.03 понедельник\r\n9:05  Ночь & день\r\n"));
    EXPECT_EQ(parsed.result, KD_RESULT_SUCCESS) << parsed.log;
    EXPECT_EQ(parsed.listing, W("KADRUM PROGRAM BLOCKS\r\n\r\n"
                                "17.03\t12\tMSK\tСТС\r\n\t05:00\tУтро\r\n\t21:30\tХ/ф \"Экипаж\" (СССР, 1979)\r\n"
                                "\r\n18.03\t19\tMSK\tДом кино\r\n\t09:05\tНочь & день\r\n"));
}

// Each would take a backtracking matcher longer than any test may run (the
// findings' own lines took seconds and doubled with each letter); here they
// are lines like any other. The findings stay regression inputs.
TEST(LoaderPageParserTest, PatternsThatBacktrackWithoutBoundTakeLinearTime)
{
    struct Case {
        const char* finding;
        // Empty leaves the page as it is in the file.
        std::string lastLine; // in place of the finding's own
        std::int32_t result;
        // What must follow the listing's header; empty for a page that yields no block.
        std::string blocks;
    };
    // Eight words that the pattern's repeated group can split in very many ways. With " (12+)"
    // behind them no split reaches the end of the line, so a backtracking matcher would try them
    // all; without it the same line must match.
    const std::string words = "Football League Final Live Broadcast From The Stadium";
    const Case cases[] = {
        {"page-pattern-words-26.txt", "", KD_RESULT_NOT_RECOGNISED, ""},
        {"page-pattern-words-26.txt", "19:00 " + words + " (12+)", KD_RESULT_NOT_RECOGNISED, ""},
        {"page-pattern-words-26.txt", "19:00 " + words, KD_RESULT_SUCCESS,
         "27.12\t1\tMSK\t" + W("Первый канал") + "\r\n\t19:00\t" + words + "\r\n"},
        {"page-pattern-nested-22.txt", "", KD_RESULT_NOT_RECOGNISED, ""},
        {"page-pattern-nested-22.txt", std::string(60, 'a') + "!", KD_RESULT_NOT_RECOGNISED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finding) + ": " + c.lastLine);
        auto [site, page] = Finding(c.finding);
        if (!c.lastLine.empty()) {
            // The search starts before the final line break and so finds the one that ends the
            // last line but one. For "a\nb\n" it starts at index 2, finds index 1 and keeps "a\n".
            // A page of one line gives npos and is replaced whole.
            const std::size_t last = page.find_last_of('\n', page.size() - 2);
            page = page.substr(0, last == std::string::npos ? 0 : last + 1) + c.lastLine + "\n";
        }
        const Parsed parsed = Parse(site, page);
        EXPECT_EQ(parsed.result, c.result) << parsed.log;
        EXPECT_EQ(parsed.listing, "KADRUM PROGRAM BLOCKS\r\n\r\n" + c.blocks);
    }
}

TEST(LoaderPageParserTest, APatternTheMatcherCannotTakeIsRefusedWithALogLine)
{
    auto [site, page] = Finding("page-pattern-words-26.txt");
    // Must equal the pattern in the finding's description character for character: if it is not
    // found there, replace throws out_of_range.
    const std::string taken = "^(\\d{1,2}):(\\d\\d)\\s+((?:\\w+\\s?)+)$";
    // In turn a back reference, a look-ahead and a group that is never closed.
    for (const char* pattern : {"^(\\d\\d):\\1 (.+)$", "^(\\d\\d):(?=\\d)(.+)$", "^(\\d\\d:(.+)$"}) {
        SCOPED_TRACE(pattern);
        std::string changed = site;
        changed.replace(changed.find(taken), taken.size(), pattern);
        const Parsed parsed = Parse(changed, page);
        EXPECT_EQ(parsed.result, KD_RESULT_MISSING);
        EXPECT_NE(parsed.log.find(W("Ошибка: Шаблон Programme не годится для разбора страниц: ") + pattern),
                  std::string::npos)
            << kd::Cp1251ToUtf8(parsed.log);
        EXPECT_TRUE(parsed.listing.empty());
    }
}

TEST(LoaderPageParserTest, TheJobsCancelEndsTheReadingBetweenLines)
{
    const std::string site = kd::test::ReadText(fs::path(KADRUM_SOURCE_DIR) / "data" / "Sites" / "demo.kds");
    const std::string page = W("Канал: СТС\r\n17.03\r\n05:00 Утро\r\n");
    const std::int32_t cancelled = 1;
    // A flag that is present but zero must not stop the reading, just as no flag at all does not
    // in the other tests.
    const std::int32_t running = 0;
    EXPECT_EQ(Parse(site, page, &cancelled).result, KD_RESULT_CANCELLED);
    EXPECT_EQ(Parse(site, page, &running).result, KD_RESULT_SUCCESS);
}

} // namespace
