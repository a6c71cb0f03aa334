/*
 * Implements the grid logic's outward interfaces in plain memory, so a test can run the logic
 * without a window. Data goes both ways through public fields: the getters answer from fields a
 * test may set beforehand, and the setters leave their arguments there for the test to check. A
 * later call overwrites what an earlier one left, except in the counters. The pointers are
 * borrowed, so what they point to must outlive their use.
 */
#pragma once
// Recording stand-ins for what the programme grid's logic drives and asks:
// the grid window, the dossier pane, the running program and an expert of
// a chosen id.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CKdExpert.h"
#include "views/logic/GridHost.h"
#include "views/logic/GridWidget.h"
#include "views/logic/ProgrammeDossier.h"

namespace views_test {

class RecordingGridWidget : public GridWidget {
public:
    int GetFocusRow() const override { return focusRow; }
    int GetFocusColumn() const override { return focusColumn; }
    void SelectRow(int row, int column) override
    {
        focusRow = row;
        focusColumn = column;
        // The new row replaces the whole selection: after row 2, selected is {2} and both ends of
        // the range are 2.
        selected = {row};
    }
    bool IsRowSelected(int row) const override
    {
        return std::find(selected.begin(), selected.end(), row) != selected.end();
    }
    void GetSelectionRange(int& first, int& last) const override
    {
        // The vector need not be sorted, hence the search for both ends: {4, 1, 3} gives 1 and 4,
        // although row 2 is not selected. Without the empty check the end iterator would be
        // dereferenced.
        first = selected.empty() ? -1 : *std::min_element(selected.begin(), selected.end());
        last = selected.empty() ? -1 : *std::max_element(selected.begin(), selected.end());
    }
    // Off raises the depth and on lowers it, so 0 at the end means that the calls were balanced.
    void SetRedraw(bool on) override { redrawOffDepth += on ? -1 : 1; }
    void FocusGrid() override {}
    void SetCaption(const std::string& text) override { caption = text; }
    void SetTabs(const std::vector<std::string>& titles) override { tabs = titles; }
    void SelectTab(int index) override { tab = index; }
    int GetSelectedTab() const override { return tab; }
    void RebuildImageLists() override { ++imageListBuilds; }

    int focusRow = -1;
    int focusColumn = -1;
    std::vector<int> selected;
    int redrawOffDepth = 0;
    std::string caption;
    std::vector<std::string> tabs;
    int tab = -1;
    int imageListBuilds = 0;
};

class RecordingDossier : public ProgrammeDossier {
public:
    void ShowProgrammeDossier(CKdTopic* topic) override
    {
        shown = topic;
        ++shows;
    }
    void ShowOverview(const DossierOverview& shownOverview) override { overview = shownOverview; }
    // The hit stays until the next call here; showing another programme does not clear it.
    void SetSearchHit(const kd::SerialObject* object) override { hit = object; }
    CKdTopic* GetProgramme() const override { return shown; }
    void ShowCatalogueItem(std::int32_t film, std::int32_t award) override
    {
        catalogueItem = film;
        catalogueAward = award;
    }

    CKdTopic* shown = nullptr;
    // Holds -2 until a catalogue item is shown, so that a call with -1 still leaves a trace.
    std::int32_t catalogueItem = -2;
    std::int32_t catalogueAward = -2;
    const kd::SerialObject* hit = nullptr;
    int shows = 0;
    DossierOverview overview;
};

class RecordingHost : public GridHost {
public:
    CKdBase* GetDatabase() const override { return database; }
    const CKdKernel* GetKernel() const override { return kernel; }
    GridCatalogue* GetCatalogue() const override { return catalogue; }
    CKdCatalogue* GetEncyclopedia() const override { return encyclopedia; }
    NowRanges GetNowRanges() const override { return ranges; }
    int GetViewMode() const override { return viewMode; }
    void SetBusy(bool on) override { busyDepth += on ? 1 : -1; }
    void SetStatusText(const std::string& text) override { status = text; }

    CKdBase* database = nullptr;
    const CKdKernel* kernel = nullptr;
    GridCatalogue* catalogue = nullptr;
    CKdCatalogue* encyclopedia = nullptr;
    NowRanges ranges;
    int viewMode = 0;
    int busyDepth = 0;
    std::string status;
};

// An expert with an id of its own, reliable or not.
class TestExpert : public CKdExpert {
public:
    TestExpert(std::uint32_t id, bool reliable, std::vector<std::uint16_t> channels = {})
        : CKdExpert("test.kds", "", 1, reliable ? 1 : 0, 0, 0), id_(id)
    {
        // channels_ belongs to the base class, so it cannot go into the initializer list and is
        // filled here.
        channels_ = std::move(channels);
    }
    std::uint32_t GetId() const override { return id_; }

private:
    std::uint32_t id_;
};

} // namespace views_test
