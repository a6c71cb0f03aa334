/*
 * Runs the programme grid while it shows the encyclopedia: a list handed over by the tree is
 * stored in the list object, written into the model for the selected tab and sorted, then one row
 * is selected and sent to the dossier. BuildTabs comes first, because the fills and the tab checks
 * read the mode and filters it stores. The item to select is shared state: BuildTabs or a change
 * of tab leaves it for a later fill to look up. Widths and sort are saved before the mode or the
 * column set changes, since they are filed under both.
 */
#include "views/logic/CatalogueGridMode.h"

#include "views/logic/CatalogueGridList.h"
#include "views/logic/GridHost.h"
#include "views/logic/GridModel.h"
#include "views/logic/GridSettings.h"
#include "views/logic/GridWidget.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/ShownCountText.h"

CatalogueGridMode::CatalogueGridMode(GridModel& model, GridWidget& widget, kd::SettingsStore& settings)
    : model_(model), widget_(widget), settings_(settings)
{
}

// Defined here because the header only forward-declares CatalogueGridList, and destroying the
// unique_ptr needs the complete type.
CatalogueGridMode::~CatalogueGridMode() = default;

void CatalogueGridMode::Attach(GridHost* host, ProgrammeDossier* dossier)
{
    host_ = host;
    dossier_ = dossier;
}

// The list holds a reference to the catalogue, so a different pointer from the host means a new
// list, and the films and awards stored in the old one go with it. Null without a host or an
// encyclopedia. The colours are read again at each call, so a changed setting reaches the next
// fill.
CatalogueGridList* CatalogueGridMode::List()
{
    CKdCatalogue* catalogue = host_ == nullptr ? nullptr : host_->GetEncyclopedia();
    if (catalogue != listOf_) {
        list_ = catalogue == nullptr ? nullptr : std::make_unique<CatalogueGridList>(*catalogue, host_->GetCatalogue());
        listOf_ = catalogue;
    }
    if (list_) {
        const GridSettings::Colours colours = GridSettings::Read(settings_).catalogue;
        list_->textColour = colours.text;
        list_->backColour = colours.body;
    }
    return list_.get();
}

// Reads the sort under mode_, so the mode must already be set.
void CatalogueGridMode::SetupColumns(bool awardColumns)
{
    awardColumns_ = awardColumns;
    model_.ResetColumns(CatalogueGridList::Columns(awardColumns, settings_));
    const CatalogueGridList::Sort sort = CatalogueGridList::ReadSort(mode_, settings_);
    model_.SetSortColumn(sort.column, sort.ascending);
}

void CatalogueGridMode::SaveLayout() const
{
    if (mode_ != 0 && model_.GetColumnCount() != 0)
        CatalogueGridList::SaveLayout(mode_, awardColumns_, model_, settings_);
}

void CatalogueGridMode::BuildTabs(int mode, const std::vector<CKdFilter>& filters, std::optional<int> tab,
                                  std::optional<std::uint32_t> item)
{
    // Must run before mode_ changes, or the old mode's layout would be stored under the new one.
    SaveLayout();
    mode_ = mode;
    filters_ = filters;
    SetupColumns(awardColumns_);
    widget_.SetTabs(CatalogueGridList::TabTitles(mode, filters));
    itemToSelect_ = item;
    widget_.SelectTab(ValidTab(tab.value_or(0)));
    if (widget_.GetSelectedTab() < 0)
        widget_.SelectTab(0);
}

void CatalogueGridMode::Leave()
{
    // Saved first, because SaveLayout does nothing in mode 0.
    SaveLayout();
    mode_ = 0;
    awardColumns_ = false;
}

std::string CatalogueGridMode::TabTitle() const
{
    const std::vector<std::string> tabs = CatalogueGridList::TabTitles(mode_, filters_);
    const int tab = widget_.GetSelectedTab();
    return tab >= 0 && static_cast<std::size_t>(tab) < tabs.size() ? tabs[static_cast<std::size_t>(tab)] : std::string();
}

void CatalogueGridMode::OnTabChanged(int)
{
    if (mode_ == CatalogueGridList::kFestivals)
        FillAwards(awardColumns_);
    else
        FillFilms(std::nullopt);
}

void CatalogueGridMode::OnFocusChanged(int row)
{
    // Column 7 holds the award number; kNoAward (0xFFFFFFFF) becomes -1 in the cast, which ShowRow
    // takes as no award.
    const GridCell* award = row < 0 ? nullptr : model_.GetCell(static_cast<std::size_t>(row), 7);
    ShowRow(row, award == nullptr ? -1 : static_cast<std::int32_t>(award->itemData));
}

void CatalogueGridMode::SelectCatalogueRow(int tab, std::uint32_t entry)
{
    tab = ValidTab(tab);
    if (tab != widget_.GetSelectedTab()) {
        // The rows of the other tab do not exist yet, so the entry waits in itemToSelect_ and
        // FillFilms looks it up after sorting.
        itemToSelect_ = entry;
        widget_.SelectTab(tab);
        FillFilms(std::nullopt);
        return;
    }
    if (const int row = CatalogueGridList::FindTitleRow(model_, entry); row >= 0)
        Finish(row, -1);
}

void CatalogueGridMode::SelectAwardRow(int tab, std::optional<std::uint32_t> entry, std::uint32_t award,
                                       bool awardColumns)
{
    tab = ValidTab(tab);
    if (tab != widget_.GetSelectedTab()) {
        itemToSelect_ = award;
        widget_.SelectTab(tab);
        FillAwards(awardColumns);
        return;
    }
    if (const int row = CatalogueGridList::FindAwardRow(model_, award); row >= 0) {
        Finish(row, static_cast<std::int32_t>(award));
        return;
    }
    // The award has no row, for instance because the tab filters it out: the selection stays as it
    // is and only the dossier changes, to the film of the title entry.
    CatalogueGridList* list = List();
    const std::optional<std::uint32_t> film = list == nullptr || !entry ? std::nullopt : list->FilmOfTitle(*entry);
    if (dossier_ != nullptr && film)
        dossier_->ShowCatalogueItem(static_cast<std::int32_t>(*film), static_cast<std::int32_t>(award));
}

int CatalogueGridMode::GetSelectedTab() const { return widget_.GetSelectedTab(); }

int CatalogueGridMode::ValidTab(int tab) const
{
    const std::size_t tabs = CatalogueGridList::TabTitles(mode_, filters_).size();
    return tab >= 0 && static_cast<std::size_t>(tab) < tabs ? tab : 0;
}

std::int32_t CatalogueGridMode::ShownTitleEntry(std::uint32_t film)
{
    CatalogueGridList* list = List();
    if (list == nullptr)
        return -1;
    // A film can have several title entries, so the focus row's own entry is preferred when it
    // belongs to the film. An empty answer from FilmOfTitle equals no film number.
    const int row = widget_.GetFocusRow();
    if (row >= 0 && static_cast<std::size_t>(row) < model_.GetRowCount()) {
        const std::uint32_t entry = static_cast<std::uint32_t>(model_.GetRow(static_cast<std::size_t>(row)).itemData);
        if (list->FilmOfTitle(entry) == film)
            return static_cast<std::int32_t>(entry);
    }
    const std::optional<std::uint32_t> russian = list->RussianTitle(film);
    return russian ? static_cast<std::int32_t>(*russian) : -1;
}

void CatalogueGridMode::ShowRow(int row, std::int32_t award)
{
    if (dossier_ == nullptr)
        return;
    CatalogueGridList* list = List();
    std::optional<std::uint32_t> film;
    if (list != nullptr && row >= 0 && static_cast<std::size_t>(row) < model_.GetRowCount())
        film = list->FilmOfTitle(model_.GetRow(static_cast<std::size_t>(row)).itemData);
    if (!film)
        dossier_->ShowCatalogueItem(-1, -1);
    else
        dossier_->ShowCatalogueItem(static_cast<std::int32_t>(*film), award < 0 ? -1 : award);
}

void CatalogueGridMode::ShowFilmList(const std::string& caption, const std::vector<std::uint32_t>& films,
                                     std::int32_t person, std::uint32_t role)
{
    CatalogueGridList* list = List();
    if (list == nullptr)
        return;
    list->SetFilms(films, person, role);
    // The role picks the tab before the fill, because FillFilms narrows the list by the tab the
    // widget reports.
    if (mode_ == CatalogueGridList::kPersons) {
        const int tab = CatalogueGridList::TabOfRole(role);
        widget_.SelectTab(tab);
    }
    widget_.SetCaption(" " + caption);
    FillFilms(std::nullopt);
}

void CatalogueGridMode::ShowTitleList(const std::string& caption, const std::vector<std::uint32_t>& entries,
                                      std::int32_t select)
{
    CatalogueGridList* list = List();
    if (list == nullptr)
        return;
    list->SetTitles(entries);
    widget_.SetCaption(" " + caption);
    // A film number is passed on here, whereas itemToSelect_ holds a title entry when films are
    // listed.
    FillFilms(select < 0 ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(select)));
}

void CatalogueGridMode::ShowAwardSet(const std::string& caption, const std::vector<std::uint32_t>& awards,
                                     bool awardColumns)
{
    CatalogueGridList* list = List();
    if (list == nullptr)
        return;
    list->SetAwards(awards);
    widget_.SetCaption(" " + caption);
    FillAwards(awardColumns);
}

void CatalogueGridMode::FillFilms(std::optional<std::uint32_t> filmToSelect)
{
    CatalogueGridList* list = List();
    widget_.SetRedraw(false);
    // BuildTabs carries the column set over from the mode before, so award columns may still be
    // shown. Their layout is saved while awardColumns_ still names that set.
    if (awardColumns_) {
        SaveLayout();
        SetupColumns(false);
    }
    model_.DeleteAllRows();
    std::optional<std::uint32_t> entry;
    if (list != nullptr)
        entry = list->FillFilms(model_, mode_, widget_.GetSelectedTab(), TabTitle(), filters_, filmToSelect);
    model_.Sort();
    if (!entry) {
        entry = itemToSelect_;
        itemToSelect_.reset();
    }
    // Looked up after the sort, which moves rows. An asked entry that is not listed selects
    // nothing; row 0 is taken only when no entry was asked for.
    int row = entry ? CatalogueGridList::FindTitleRow(model_, *entry) : -1;
    if (row < 0 && !entry && model_.GetRowCount() != 0)
        row = 0;
    widget_.SetRedraw(true);
    Finish(row, -1);
}

void CatalogueGridMode::FillAwards(bool awardColumns)
{
    CatalogueGridList* list = List();
    widget_.SetRedraw(false);
    if (awardColumns != awardColumns_) {
        SaveLayout();
        SetupColumns(awardColumns);
    }
    model_.DeleteAllRows();
    if (list != nullptr)
        list->FillAwards(model_, widget_.GetSelectedTab(), TabTitle(), filters_, awardColumns);
    model_.Sort();
    int row = -1;
    if (itemToSelect_)
        row = CatalogueGridList::FindAwardRow(model_, *itemToSelect_);
    else if (model_.GetRowCount() != 0)
        row = 0;
    const std::int32_t award = itemToSelect_ ? static_cast<std::int32_t>(*itemToSelect_) : -1;
    itemToSelect_.reset();
    widget_.SetRedraw(true);
    Finish(row, award);
}

void CatalogueGridMode::Finish(int row, std::int32_t award)
{
    if (dossier_ != nullptr)
        dossier_->SetSearchHit(nullptr);
    // Column 0 is kept out of the focus: a focus column of 0 or -1 becomes 1. With row -1 the
    // selection is left alone and ShowRow clears the dossier.
    if (row >= 0)
        widget_.SelectRow(row, std::max(1, widget_.GetFocusColumn()));
    widget_.FocusGrid();
    if (host_ != nullptr)
        host_->SetStatusText(ShownCountText(model_.GetRowCount(), true));
    ShowRow(row, award);
}
