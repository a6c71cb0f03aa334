/*
 * Builds a small help search page from two topics and checks the HTML text that comes out. Each
 * test gets its own page: the fixture adds both topics, writes the page once and keeps the text,
 * and the tests then look for pieces of it. The topics share words in different forms, which lets
 * the tests see how forms, topics and letter groups are joined. Both topics also carry the same
 * navigation bar, whose words must stay out of the index.
 */
#include "tools/help/HelpSearchPage.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// The title goes into the head only, so a title word found in the index was taken from there.
// Title and body are inserted as they are and must already be valid HTML.
std::string Page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n</head>\n<body>\n<nav><a href=\"index.htm\">Содержание</a> | Поиск в справке</nav>\n" + body +
           "\n</body>\n</html>\n";
}

// The entry of the index that starts with the word: its forms and what
// follows them, up to the end of its line.
std::string EntryOf(const std::string& page, const std::string& word)
{
    // Matches the beginning of an entry, so the word must be the first of its forms, and a longer
    // word with the same beginning would be found too. An empty answer therefore says that no
    // entry starts with these letters.
    const std::size_t start = page.find("<dt>" + word);
    if (start == std::string::npos)
        return {};
    // Relies on each entry standing on one line. If no line break followed, the count would be
    // huge and substr would stop at the end of the page.
    return page.substr(start, page.find('\n', start) - start);
}

class HelpSearchPageTest : public ::testing::Test {
protected:
    // The topics are added against the order of their titles, so the expected "Новая база" before
    // "Телевизионные каналы" can only come from sorting. Write comes after the last AddTopic,
    // since the tests read only the text kept here.
    HelpSearchPageTest()
    {
        search_.AddTopic("channels.htm", Page("Телевизионные каналы",
                                              "<p>Подписаться на канал. Каналы и их база: JTV &amp; XML.</p>"));
        search_.AddTopic("new.htm", Page("Новая база", "<p>Для каналов новой базы нужна <b>база</b>.</p>"));
        page_ = search_.Write();
    }

    HelpSearchPage search_;
    std::string page_;
};

TEST_F(HelpSearchPageTest, AWordLeadsToEveryTopicThatHoldsItAndItsFormsShareTheEntry)
{
    // Topics follow a word in the order of their titles.
    EXPECT_EQ(EntryOf(page_, "база"), "<dt>база, базы</dt><dd><a href=\"new.htm\">Новая база</a>, "
                                      "<a href=\"channels.htm\">Телевизионные каналы</a></dd>");
    // "канал" and "каналы" stand only in channels.htm and "каналов" only in new.htm, yet the one
    // entry leads to both. A topic is listed once, however often it holds the word, and capitals
    // make no difference.
    EXPECT_EQ(EntryOf(page_, "канал"), "<dt>канал, каналов, каналы</dt><dd><a href=\"new.htm\">Новая база</a>, "
                                       "<a href=\"channels.htm\">Телевизионные каналы</a></dd>");
    EXPECT_EQ(EntryOf(page_, "подписаться"),
              "<dt>подписаться</dt><dd><a href=\"channels.htm\">Телевизионные каналы</a></dd>");
    // A Latin word is put in small letters as well, and the entity that follows it in the text
    // does not become part of it.
    EXPECT_EQ(EntryOf(page_, "jtv"), "<dt>jtv</dt><dd><a href=\"channels.htm\">Телевизионные каналы</a></dd>");
}

TEST_F(HelpSearchPageTest, TheNavigationShortAndCommonWordsAreNotIndexed)
{
    // Words of the navigation bar only, a common word and a short one.
    for (const char* word : {"содержание", "справке", "для", "их"})
        EXPECT_EQ(EntryOf(page_, word), "") << word;
    // The counterpart to the empty answers above: an ordinary word of the same sentence does have
    // an entry, so they are not due to an empty index.
    EXPECT_NE(EntryOf(page_, "нужна"), "");
}

TEST_F(HelpSearchPageTest, TheLettersLeadToTheirGroupsAndThePageNeedsNoScript)
{
    EXPECT_NE(page_.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(page_.find("<script"), std::string::npos);
    EXPECT_EQ(page_.find("<form"), std::string::npos);
    EXPECT_NE(page_.find("<a href=\"index.htm\">"), std::string::npos);

    // Comparing the two sets works both ways: a link to a letter without a group fails, and so
    // does a group no link leads to.
    std::set<std::string> anchors, targets;
    const std::regex id("id=\"([^\"]+)\""), local("href=\"#([^\"]+)\"");
    for (auto it = std::sregex_iterator(page_.begin(), page_.end(), id); it != std::sregex_iterator(); ++it)
        anchors.insert((*it)[1]);
    for (auto it = std::sregex_iterator(page_.begin(), page_.end(), local); it != std::sregex_iterator(); ++it)
        targets.insert((*it)[1]);
    EXPECT_EQ(targets, anchors);
    // Russian letters come first, in the order of the alphabet; Latin words last.
    const std::size_t b = page_.find(">Б</h2>"), k = page_.find(">К</h2>"), latin = page_.find(">A–Z</h2>");
    ASSERT_NE(latin, std::string::npos);
    EXPECT_LT(b, k);
    EXPECT_LT(k, latin);
}

} // namespace
