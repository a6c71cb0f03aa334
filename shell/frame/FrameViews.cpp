#include "shell/frame/FrameViews.h"

#include "core/TvDate.h"
#include "views/CKdGridView.h"

void FrameViews::OnDatabaseOpened()
{
    if (grid_ != nullptr)
        grid_->GetLogic().OnInitialUpdate();
}

void FrameViews::OnRefreshTimer()
{
    if (grid_ != nullptr)
        grid_->GetLogic().OnRefreshTimer();
}

void FrameViews::SaveColumnLayout()
{
    if (grid_ != nullptr)
        grid_->GetLogic().SaveColumnLayout();
}

void FrameViews::RefreshAfterMerge(const std::vector<CKdUnit*>& touched)
{
    if (grid_ != nullptr)
        grid_->GetLogic().RefreshAfterMerge(touched);
}

void FrameViews::RefreshFilmRows(CKdMovie& film)
{
    if (grid_ != nullptr)
        grid_->GetLogic().RefreshProgrammeRow(&film, true, true, false);
}

void FrameViews::RefillGrid(CKdTopic* around)
{
    if (grid_ != nullptr)
        grid_->GetLogic().Refill(around);
}

int FrameViews::GetSelectedRowCount() const
{
    return grid_ == nullptr ? 0 : grid_->GetLogic().GetSelectedRowCount();
}

void FrameViews::Refill() { RefillGrid(nullptr); }

void FrameViews::BuildTabs()
{
    if (grid_ != nullptr)
        grid_->GetLogic().BuildTabs();
}

void FrameViews::OnChannelsChanged()
{
    if (grid_ != nullptr)
        grid_->GetLogic().OnChannelsChanged();
}

void FrameViews::LoadGridSettings()
{
    if (grid_ != nullptr)
        grid_->GetLogic().LoadGridSettings(false);
}

GridCommandTarget::FilterList FrameViews::GetFilterList() const
{
    FilterList list;
    if (grid_ == nullptr)
        return list;
    for (const CKdFilter& filter : grid_->GetLogic().GetFilters())
        list.filters.push_back(&filter);
    list.current = grid_->GetLogic().GetCurrentFilterIndex();
    return list;
}

void FrameViews::SelectFilter(int tab)
{
    if (grid_ != nullptr)
        grid_->GetLogic().SelectFilter(tab, nullptr, false);
}

bool FrameViews::ShowDayWithFilter(std::time_t day, const std::string& filterTitle)
{
    if (grid_ == nullptr)
        return false;
    ProgrammeGrid& grid = grid_->GetLogic();
    grid.ShowProgrammes(0, day != 0 ? day : GetToday(), ProgrammeGrid::kDay, nullptr, true, false);
    return grid.SelectFilterByTitle(filterTitle, nullptr, false);
}

void FrameViews::SelectToday()
{
    if (grid_ != nullptr)
        grid_->GetLogic().ShowProgrammes(0, GetToday(), ProgrammeGrid::kDay, nullptr, true, false);
}
