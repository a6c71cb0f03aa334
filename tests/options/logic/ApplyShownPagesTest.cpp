/*
 * Drives ApplyShownPages with fake pages that share one list of names. A page adds its name only
 * when it accepts, so the list shows which pages were written and in what order. Each page also
 * remembers being asked, which tells a page that was passed over from one that refused.
 */
#include "options/logic/ApplicablePage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class FakePage : public ApplicablePage {
public:
    FakePage(std::string name, bool shown, bool accepts, std::vector<std::string>& written)
        : name_(std::move(name)), shown_(shown), accepts_(accepts), written_(written)
    {
    }
    bool WasShown() const override { return shown_; }
    bool Apply() override
    {
        asked_ = true;
        if (accepts_)
            written_.push_back(name_);
        return accepts_;
    }
    bool WasAsked() const { return asked_; }

private:
    std::string name_;
    bool shown_;
    bool accepts_;
    // Held by reference, so the test's vector must outlive the page.
    std::vector<std::string>& written_;
    bool asked_ = false;
};

TEST(ApplyShownPagesTest, ShownPagesApplyInPageOrderUpToTheFirstRefusal)
{
    std::vector<std::string> written;
    FakePage general("general", true, true, written);
    FakePage never("never shown", false, false, written);
    FakePage screen("screen", true, true, written);
    FakePage network("network", true, false, written);
    FakePage colours("colours", true, true, written);
    const std::vector<ApplicablePage*> pages {&general, &never, &screen, &network, &colours};

    // The result is the position in the whole vector, hidden pages included: network refuses at
    // index 3, although it is only the third page asked.
    EXPECT_EQ(ApplyShownPages(pages), 3u);
    EXPECT_EQ(written, (std::vector<std::string> {"general", "screen"}));
    EXPECT_FALSE(never.WasAsked());
    EXPECT_FALSE(colours.WasAsked());
}

TEST(ApplyShownPagesTest, WithoutARefusalEveryShownPageIsWritten)
{
    std::vector<std::string> written;
    FakePage general("general", true, true, written);
    // This page would accept if asked, so only its not being shown keeps its name out of the list.
    FakePage never("never shown", false, true, written);
    FakePage sounds("sounds", true, true, written);
    EXPECT_EQ(ApplyShownPages({&general, &never, &sounds}), std::nullopt);
    EXPECT_EQ(written, (std::vector<std::string> {"general", "sounds"}));
    EXPECT_EQ(ApplyShownPages({}), std::nullopt);
}

} // namespace
