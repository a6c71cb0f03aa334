/*
 * Checks the page order of the new database wizard and the buttons of its pages. Next and Back
 * take the current page and the context and return a page; Buttons depends on the page alone. Back
 * may also write to the context, so the tests give it a context of their own.
 */
#include "options/logic/NewDatabaseFlow.h"

#include <gtest/gtest.h>

#include "options/logic/WizardButtons.h"

namespace {

using Flow = NewDatabaseFlow;

TEST(NewDatabaseFlowTest, NextAndBackFollowTheFileChoiceAndTheBriefForm)
{
    struct Case {
        int page;
        bool openExisting;
        bool briefMode;
        int next;
        int back;
    };
    // An opened file takes precedence over the brief form: Back from kLast leads to kFile for both
    // values of briefMode. For a new file the form decides, kBrief when brief and kTopics when
    // detailed. A 0 stands in the rows where no page is named.
    const Case cases[] = {
        {Flow::kFile, false, true, Flow::kChannels, 0},
        {Flow::kFile, true, true, Flow::kLast, 0},
        {Flow::kChannels, false, true, 0, 0},
        {Flow::kBrief, false, true, Flow::kLast, 0},
        {Flow::kBrief, false, false, Flow::kHits, 0},
        {Flow::kHits, false, false, 0, Flow::kBrief},
        {Flow::kCultures, false, false, 0, 0},
        {Flow::kTopics, false, false, 0, 0},
        {Flow::kLast, true, true, 0, Flow::kFile},
        {Flow::kLast, true, false, 0, Flow::kFile},
        {Flow::kLast, false, true, 0, Flow::kBrief},
        {Flow::kLast, false, false, 0, Flow::kTopics},
    };
    // A new context per row keeps a change made by Back out of the next row.
    for (const Case& c : cases) {
        CreateWizardContext context;
        context.openExisting = c.openExisting;
        context.briefMode = c.briefMode;
        EXPECT_EQ(Flow::Next(c.page, context), c.next) << c.page;
        EXPECT_EQ(Flow::Back(c.page, context), c.back) << c.page;
    }
}

TEST(NewDatabaseFlowTest, BackFromTheFirstDetailedPageHandsThePreferencesBackToThePresets)
{
    CreateWizardContext context;
    context.presetsApply = false;
    // kEpochs has to be tried before kHits: once Back from kHits has set the flag, a wrong change
    // by kEpochs could no longer be seen.
    Flow::Back(Flow::kEpochs, context);
    EXPECT_FALSE(context.presetsApply);
    Flow::Back(Flow::kHits, context);
    EXPECT_TRUE(context.presetsApply);
}

TEST(NewDatabaseFlowTest, ThePagesShowTheirButtonSets)
{
    constexpr unsigned back = WizardButtons::kBack, next = WizardButtons::kNext, finish = WizardButtons::kFinish;
    // kUnchanged is compared like a button set, so callers of Buttons have to tell it apart from a
    // real combination of flags.
    const std::pair<int, unsigned> cases[] = {
        {Flow::kFile, next},         {Flow::kChannels, back | next},  {Flow::kBrief, back | next},
        {Flow::kHits, Flow::kUnchanged}, {Flow::kEpochs, Flow::kUnchanged}, {Flow::kCultures, Flow::kUnchanged},
        {Flow::kFestivals, back | next}, {Flow::kCatalogueFiles, back | next}, {Flow::kTopics, back | next},
        {Flow::kLast, back | finish},
    };
    for (const auto& [page, buttons] : cases)
        EXPECT_EQ(Flow::Buttons(page), buttons) << page;
}

} // namespace
