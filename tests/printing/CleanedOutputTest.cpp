// The clean-up made while an output is written in pieces gives what the
// clean-up of the whole text gives, or says that the whole text needs it.

#include "printing/CleanedOutput.h"

#include <gtest/gtest.h>

#include <string>

#include "printing/CKdTemplate.h"

namespace {

// The text written in pieces of `step` bytes.
std::string Cleaned(const std::string& text, std::size_t step, bool removeMeta, bool& whole)
{
    std::string out;
    CleanedOutput cleaned(
        [&out](std::string_view bytes) {
            out.append(bytes);
            return true;
        },
        removeMeta);
    for (std::size_t at = 0; at < text.size(); at += step)
        EXPECT_TRUE(cleaned.Write(std::string_view(text).substr(at, step)));
    EXPECT_TRUE(cleaned.Finish());
    EXPECT_EQ(cleaned.Written(), out.size());
    whole = cleaned.NeedsWholeText();
    return out;
}

TEST(CleanedOutputTest, MendsLineEndsAsTheyPass)
{
    const std::string texts[] = {
        "",
        "a\r\nb\r\r\nc\r\r\r\n\rd\r",
        "\r\n\r\n\r",
        "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n<a>x\ry</a>\r\n",
        "<html><META http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\">\n</html>",
    };
    for (const std::string& text : texts) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{5}, text.size() + 1}) {
            SCOPED_TRACE(text + " in pieces of " + std::to_string(step));
            bool whole = true;
            EXPECT_EQ(Cleaned(text, step, true, whole), CKdTemplate::CleanOutput(text, true));
            EXPECT_FALSE(whole);
        }
    }
}

TEST(CleanedOutputTest, LeavesTheRulesOfTheWholeTextToIt)
{
    const std::string meta(CKdTemplate::kUtf16Meta);
    const std::string bare(CKdTemplate::kBareDeclaration);
    struct Case {
        std::string text;
        bool removeMeta;
        bool whole;
    };
    const Case cases[] = {
        {"x" + meta + "y", true, true},
        {"x" + meta + "y", false, false},
        // A line end mended into the meta line makes one.
        {"x" + meta.substr(0, meta.size() - 1) + "\r\n", true, true},
        {bare + "\n<a/>", true, true},
        {bare + "\n<a/>", false, true},
        {"<?xml version=\"1.0\"\r?>", true, false},
    };
    for (const Case& c : cases) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{3}, c.text.size()}) {
            SCOPED_TRACE(c.text);
            bool whole = false;
            const std::string out = Cleaned(c.text, step, c.removeMeta, whole);
            EXPECT_EQ(whole, c.whole);
            // Cleaning again as a whole gives the clean-up of the original.
            EXPECT_EQ(CKdTemplate::CleanOutput(out, c.removeMeta), CKdTemplate::CleanOutput(c.text, c.removeMeta));
        }
    }
}

TEST(CleanedOutputTest, StopsWhenTheWriterRefuses)
{
    int calls = 0;
    CleanedOutput cleaned(
        [&calls](std::string_view) {
            ++calls;
            return false;
        },
        true);
    EXPECT_FALSE(cleaned.Write("abc"));
    EXPECT_TRUE(cleaned.Write("\r\r"));
    EXPECT_FALSE(cleaned.Finish());
    EXPECT_EQ(calls, 2);
}

} // namespace
