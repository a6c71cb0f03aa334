#pragma once
// The navigation tree's logic on an in-memory tree: a small database of
// four weeks around a year boundary, a recording grid and dates bar, and
// the grid's fake host. Channels: 1 "Первый" (order 1), 3 "Культура" and 7
// "Спорт" (both order 2), and 5 "Пятый", which the user did not subscribe
// to. Times are pinned: zone Europe/Moscow, the clock at Tuesday
// 31 December 2024, 12:00.

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/TvDate.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/views/FilterKernel.h"
#include "tests/views/GridFakes.h"
#include "tests/views/MemoryTree.h"
#include "views/logic/DatesBar.h"
#include "views/logic/NavigationTree.h"
#include "views/logic/ProgrammeTreeTabs.h"
#include "views/logic/TreeGrid.h"

namespace views_test {

using kd::test::At;
using kd::test::DayOf;
using kd::test::U;
using kd::test::W;

class RecordingTreeGrid : public TreeGrid {
public:
    struct Request {
        std::uint16_t channel;
        std::time_t date;
        int kind;
        bool operator==(const Request&) const = default;
    };
    struct Search {
        bool forward;
        int stage;
        bool operator==(const Search&) const = default;
    };

    void ShowProgrammes(std::uint16_t channel, std::time_t date, int kind) override
    {
        requests.push_back({channel, date, kind});
    }
    bool FindInList(const std::string& pattern, bool, bool forward, bool, int stage) override
    {
        searches.push_back({forward, stage});
        lastPattern = pattern;
        if (hits.empty())
            return false;
        const bool hit = hits.front();
        hits.pop_front();
        return hit;
    }
    bool SelectFilterByTitle(const std::string& title, bool selectLast) override
    {
        filterTitles.push_back(U(title) + (selectLast ? " last" : " first"));
        return true;
    }

    std::vector<Request> requests;
    std::vector<Search> searches;
    // The answers of the next row searches; then none hits.
    std::deque<bool> hits;
    std::string lastPattern;
    std::vector<std::string> filterTitles;
};

class RecordingDatesBar : public DatesBar {
public:
    void FillWeeks(const CKdBase&) override { ++weekFills; }
    void FillChannels(const std::vector<const CKdLocale*>& entries) override
    {
        channels.clear();
        for (const CKdLocale* entry : entries)
            channels.push_back(entry->GetChannel());
    }
    void SelectWeek(std::time_t time) override { week = time == 0 ? 0 : MondayOf(time); }
    void SelectChannel(std::uint16_t id) override
    {
        if (id == 0 || std::find(channels.begin(), channels.end(), id) != channels.end())
            channel = id;
    }
    void GetWeekAndChannel(std::time_t& monday, std::uint16_t& id) const override
    {
        monday = week;
        id = channel;
    }

    int weekFills = 0;
    std::vector<std::uint16_t> channels;
    std::time_t week = 0;
    std::uint16_t channel = 0;
};

class TreeFixture : public ::testing::Test {
protected:
    using Tabs = ProgrammeTreeTabs;

    TreeFixture()
    {
        base_.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
        base_.Locales().push_back(std::make_unique<CKdLocale>(7, W("Спорт"), 0, true, 2));
        base_.Locales().push_back(std::make_unique<CKdLocale>(3, W("Культура"), 0, true, 2));
        base_.Locales().push_back(std::make_unique<CKdLocale>(5, W("Пятый"), 0, false, 0));
        host_.database = &base_;
        host_.kernel = kernel_.get();
        tree_.onSelectionChanged = [this] { logic_.OnTreeSelChanged(); };
        logic_.Attach(&host_, &grid_, &bar_);
    }

    // A programme of the programme day from hh:mm to hh:mm (a finish hour of
    // -1 leaves the finish unknown).
    CKdTopic* Add(std::time_t day, std::uint16_t channel, int hour, int minute, int endHour = -1, int endMinute = 0,
                  const char* title = "Новости")
    {
        CKdTopic* topic = kd::test::AddTopic(base_, day, At(day, hour, minute), channel, W(title));
        if (endHour >= 0)
            topic->SetFinish(At(day, endHour, endMinute));
        return topic;
    }

    // Four weeks: Friday 27 December; Monday 30 and Tuesday 31 December
    // and Wednesday 1 January; Tuesday 7 January; Tuesday 14 January.
    void AddWeeks()
    {
        Add(Friday27(), 1, 9, 0, 10, 0);
        for (const std::uint16_t channel : {7, 1, 3, 5})
            Add(Monday30(), channel, 9, 0, 10, 0);
        Add(Today(), 7, 11, 30, 12, 30, "Футбол");
        Add(Today(), 1, 20, 0, 21, 0);
        Add(Wednesday1(), 3, 9, 0, 10, 0);
        Add(Tuesday7(), 1, 9, 0, 10, 0);
        Add(Tuesday14(), 7, 9, 0, 10, 0);
    }

    // The tab chosen and filled, the first node selected.
    void Show(int tab)
    {
        tree_.SelectTab(tab);
        logic_.OnTabChanged(tab);
    }

    // The tab shown with the node of the path selected.
    void ShowAt(int tab, const std::vector<std::string>& path)
    {
        Show(tab);
        tree_.Select(Find(path));
    }

    // The texts of the selected node and its ancestors, top first, joined by " / ".
    std::string Selected() const
    {
        std::vector<std::string> texts;
        for (TreeNode node = tree_.GetSelection(); node.IsOk(); node = tree_.GetParent(node))
            texts.insert(texts.begin(), U(tree_.GetText(node)));
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : " / ") + text;
        return joined;
    }
    // The node of a path of UTF-8 texts from the top.
    TreeNode Find(const std::vector<std::string>& path) const
    {
        TreeNode node;
        for (const std::string& text : path) {
            node = tree_.FindChildByText(node, W(text));
            if (!node.IsOk())
                ADD_FAILURE() << "no node " << text;
        }
        return node;
    }
    // The texts (UTF-8) of the children of the node of a path.
    std::vector<std::string> Children(const std::vector<std::string>& path) const
    {
        std::vector<std::string> texts;
        for (const TreeNode child : tree_.GetChildren(path.empty() ? TreeNode() : Find(path)))
            texts.push_back(U(tree_.GetText(child)));
        return texts;
    }
    RecordingTreeGrid::Request LastRequest() const
    {
        return grid_.requests.empty() ? RecordingTreeGrid::Request {0, 0, -1} : grid_.requests.back();
    }

    static std::time_t Friday27() { return DayOf(2024, 12, 27); }
    static std::time_t Monday30() { return DayOf(2024, 12, 30); }
    static std::time_t Today() { return DayOf(2024, 12, 31); }
    static std::time_t Wednesday1() { return DayOf(2025, 1, 1); }
    static std::time_t Tuesday7() { return DayOf(2025, 1, 7); }
    static std::time_t Tuesday14() { return DayOf(2025, 1, 14); }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::FixedClock clock_ {At(Today(), 12, 0)};
    CKdBase base_;
    std::unique_ptr<CKdKernel> kernel_ = MakeFilterKernel();
    kd::MemorySettingsStore settings_;
    MemoryTree tree_;
    RecordingTreeGrid grid_;
    RecordingDatesBar bar_;
    RecordingHost host_;
    NavigationTree logic_ {tree_, settings_};
};

} // namespace views_test
