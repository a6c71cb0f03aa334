/*
 * Carries out the programme grid's menu commands by joining its rows, the database, the dossier
 * pane and the command host. A command takes its rows from GetCommandRows or its programme from
 * FocusProgramme, then changes the model, opens a dialog or moves the focus. The marking, review,
 * time shift and removal commands hold a PausedJobs object while they change the model. Attach
 * supplies three pointers that may be null; methods test them or rely on an earlier test in
 * InProgrammes. A row means a broadcast in view mode 0 and an encyclopedia film, numbered by its
 * item data, in other modes.
 */
#include "views/logic/GridCommands.h"

#include <algorithm>
#include <memory>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/ProgressSink.h"
#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/BusyGuard.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/GridCommandHost.h"
#include "views/logic/GridHost.h"
#include "views/logic/GridWidget.h"
#include "views/logic/ProgrammeColumns.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/ProgrammeGrid.h"
#include "views/logic/ProgrammeRowFill.h"
#include "views/logic/ProgrammeSearchTexts.h"
#include "views/logic/TopicFilterSubject.h"

namespace {

// Channels of a category id from this one on show no films.
constexpr std::uint8_t kFilmlessChannels = 4;
// The category id of films on every channel.
constexpr std::uint8_t kFilmCategory = 10;
constexpr std::uint32_t kRussianTitleFlag = 0x200000;

// Literals here are UTF-8 while the message box takes Windows-1251, so they are converted on the
// way. The result is the id of the button pressed.
int Ask(const char* utf8, unsigned style) { return ShowMessageBox(kd::Utf8ToCp1251(utf8), style); }

// The jobs keep off the model while a command changes it.
class PausedJobs {
public:
    // Without a host both ends do nothing, so commands can create the guard before they test
    // commands_.
    explicit PausedJobs(GridCommandHost* host) : host_(host)
    {
        if (host_ != nullptr)
            host_->PauseJobs(true);
    }
    ~PausedJobs()
    {
        if (host_ != nullptr)
            host_->PauseJobs(false);
    }
    // A copy would resume the jobs a second time when it is destroyed, hence one guard for one
    // pause.
    PausedJobs(const PausedJobs&) = delete;
    PausedJobs& operator=(const PausedJobs&) = delete;

private:
    GridCommandHost* host_;
};

// Null is skipped and a film already present is not added again, so the list can be passed to
// std::find later without a null matching a programme that has no film.
void AddFilm(std::vector<CKdMovie*>& films, CKdMovie* film)
{
    if (film != nullptr && std::find(films.begin(), films.end(), film) == films.end())
        films.push_back(film);
}

} // namespace

void GridCommands::Attach(GridHost* host, ProgrammeDossier* dossier, GridCommandHost* commands)
{
    host_ = host;
    dossier_ = dossier;
    commands_ = commands;
}

bool GridCommands::InProgrammes() const { return host_ != nullptr && host_->GetViewMode() == 0; }

// A non-null result also proves that host_ is set, because InProgrammes tests it. Several methods
// below use host_ without a test of their own on that ground.
CKdTopic* GridCommands::FocusProgramme() const { return InProgrammes() ? grid_.GetFocusProgramme() : nullptr; }

bool GridCommands::HasFocusItem() const
{
    // The focus row is negative when no row has the focus, so the sign is tested before the cast
    // to an unsigned type.
    const int row = widget_.GetFocusRow();
    return row >= 0 && static_cast<std::size_t>(row) < grid_.GetModel().GetRowCount();
}

// ---- marks ----

bool GridCommands::MarkRow(int row, std::uint8_t mark)
{
    // This neither pauses the jobs nor reports the document as modified; MarkSelection does both
    // once around its loop. A caller that uses this method directly has to arrange them itself.
    CKdTopic* topic = grid_.GetRowProgramme(row);
    CKdBase* database = host_ == nullptr ? nullptr : host_->GetDatabase();
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    if (topic == nullptr || database == nullptr || kernel == nullptr)
        return false;

    std::vector<CKdTopic*> changed;
    bool result = false;
    if (mark == 6) {
        const CKdChannel* channel = kernel->FindChannel(topic->GetChannel(), true);
        // The category has to be resolved before GetCategory is read below. A programme whose
        // category is out of range or not selected returns here with its mark untouched.
        TopicFilterSubject::ResolveCategory(*topic, *kernel, channel);
        const auto& categories = kernel->GetCategories();
        const int category = topic->GetCategory();
        if (category < 0 || static_cast<std::size_t>(category) >= categories.size() ||
            !categories[static_cast<std::size_t>(category)]->IsSelected())
            return false;
        // A channel that is not found counts as one that shows films. For categories of 4 and
        // above the automatic test gets a null catalogue and works without the encyclopedia.
        const bool showsFilms = channel == nullptr || channel->GetCategory() < kFilmlessChannels;
        CatalogueLookup* catalogue = showsFilms && commands_ != nullptr ? commands_->GetCatalogueLookup() : nullptr;
        database->AutoSelect(topic, catalogue, result, changed);
    } else {
        result = database->SetMark(topic, mark, changed);
    }

    GridModel& model = grid_.GetModel();
    const int markColumn = model.FindColumn(ProgrammeColumns::kMark);
    // The mark is already set at this point; without a usable mark column there is just no cell to
    // redraw.
    if (markColumn <= 0)
        return result;
    // One mark can change further programmes, which the database reports in `changed`, so the
    // whole model is searched and not just the given row. The row's own programme is redrawn even
    // if the list lacks it. Rows whose programme no longer resolves are passed over.
    for (std::size_t each = 0; each < model.GetRowCount(); ++each) {
        const CKdTopic* shown = model.GetRow(each).programme.Resolve(database);
        if (shown == nullptr ||
            (shown != topic && std::find(changed.begin(), changed.end(), shown) == changed.end()))
            continue;
        ProgrammeRowFill::FillMark(*model.GetCell(each, markColumn), shown->GetMark());
        model.NotifyRowChanged(each);
    }
    return result;
}

void GridCommands::MarkSelection(std::uint8_t mark, bool withProgress)
{
    // The rows are fixed before the first mark is set. At the end the locals are destroyed in
    // reverse order: the progress window closes, then the jobs resume, then the busy state ends.
    const std::vector<int> rows = grid_.GetCommandRows();
    const BusyGuard busy(host_);
    const PausedJobs paused(commands_);
    std::unique_ptr<ProgressSink> progress;
    if (withProgress && rows.size() > 1 && commands_ != nullptr)
        progress = mark == 6 ? commands_->OpenAutoRatingProgress() : commands_->OpenMarkProgress();
    long selected = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // MarkRow stands first in the condition because it must run for each row, whatever the
        // mark and whether or not a window is open. The count shown is that of programmes the
        // automatic test selected.
        if (MarkRow(rows[i], mark) && mark == 6 && progress)
            progress->SetCount(++selected);
        // Progress is in thousandths, multiplied before the division to keep precision: three rows
        // give 333, 666 and 1000.
        if (progress)
            progress->SetProgress(static_cast<int>(1000 * (i + 1) / rows.size()));
    }
    // Reported while the jobs are still paused, and also when no row changed.
    if (commands_ != nullptr)
        commands_->SetModified();
}

void GridCommands::SetMarkOnSelection(std::uint8_t mark) { MarkSelection(mark, false); }

void GridCommands::MarkMustSee() { MarkSelection(1, true); }

void GridCommands::RateAutomatically() { MarkSelection(6, true); }

GridCommands::ItemState GridCommands::OnUpdateClearMark() const
{
    // There is something to clear only when the focus programme has a mark other than 0.
    const CKdTopic* topic = FocusProgramme();
    return {topic != nullptr && topic->GetMark() != 0, false};
}

GridCommands::ItemState GridCommands::OnUpdateMark(std::uint8_t mark) const
{
    const CKdTopic* topic = FocusProgramme();
    return {topic != nullptr, topic != nullptr && topic->GetMark() == mark};
}

GridCommands::ItemState GridCommands::OnUpdateRateAutomatically() const
{
    // The menu item needs an open encyclopedia, although MarkRow can run the test with a null
    // catalogue.
    return {FocusProgramme() != nullptr && commands_ != nullptr && commands_->GetCatalogueLookup() != nullptr, false};
}

// ---- reviews ----

void GridCommands::StopReviewSearch()
{
    // The question comes before any guard, so neither the busy state nor the pause lasts while the
    // user decides.
    if (Ask("Поиск рецензий будет прерван. Продолжать?", kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    const BusyGuard busy(host_);
    std::vector<CKdMovie*> films;
    {
        // The inner block ends the pause before the rows and the dossier are refreshed; the busy
        // state lasts to the end of the method.
        const PausedJobs paused(commands_);
        for (const int row : grid_.GetCommandRows()) {
            CKdTopic* topic = grid_.GetRowProgramme(row);
            CKdMovie* film = topic == nullptr ? nullptr : topic->GetFilm();
            // Several selected rows can show the same film, and its search is cancelled once.
            if (film == nullptr || std::find(films.begin(), films.end(), film) != films.end())
                continue;
            if (commands_ != nullptr)
                commands_->CancelReviewSearch(*film);
            films.push_back(film);
        }
    }
    grid_.RefreshProgrammeRows(films, true, false, false);
    if (commands_ != nullptr)
        commands_->RefreshDossierPanes();
}

void GridCommands::DeleteAnnouncementsAndReviews()
{
    const BusyGuard busy(host_);
    std::vector<CKdMovie*> films;
    for (const int row : grid_.GetCommandRows())
        if (CKdTopic* topic = grid_.GetRowProgramme(row))
            AddFilm(films, topic->GetFilm());
    // Rows outside the selection may show the same films and must be refreshed too. If rows 2, 5
    // and 9 share a film and only row 2 is selected, all three programmes are collected.
    std::vector<CKdTopic*> programmes;
    const GridModel& model = grid_.GetModel();
    for (std::size_t row = 0; row < model.GetRowCount(); ++row) {
        CKdTopic* topic = grid_.GetRowProgramme(static_cast<int>(row));
        if (topic != nullptr && std::find(films.begin(), films.end(), topic->GetFilm()) != films.end())
            programmes.push_back(topic);
    }
    // The pane lets go of the pages of the reviews first.
    if (dossier_ != nullptr)
        dossier_->ShowProgrammeDossier(nullptr);
    {
        // The jobs resume at the end of this block, before the grid and the dossier are filled
        // again.
        const PausedJobs paused(commands_);
        for (CKdMovie* film : films)
            if (commands_ != nullptr)
                commands_->DeleteAnnouncementsAndReviews(*film);
    }
    grid_.RefreshProgrammeRows(programmes, true, false, false);
    // The pane was emptied above, so it is given the focus programme again once the deletion is
    // done.
    if (dossier_ != nullptr)
        dossier_->ShowProgrammeDossier(grid_.GetFocusProgramme());
    widget_.FocusGrid();
}

GridCommands::ItemState GridCommands::OnUpdateLoadReviews() const
{
    const CKdTopic* topic = FocusProgramme();
    if (topic == nullptr)
        return {};
    const CKdMovie* film = topic->GetFilm();
    // A programme without a film can still have reviews loaded. With a film, the item is disabled
    // while its search is queued or running, which is when OnUpdateStopReviewSearch enables the
    // opposite item.
    return {film == nullptr || (film->GetSearchState() != CKdMovie::kSearchQueued &&
                                film->GetSearchState() != CKdMovie::kSearchStarted),
            false};
}

GridCommands::ItemState GridCommands::OnUpdateStopReviewSearch() const
{
    const CKdTopic* topic = FocusProgramme();
    const CKdMovie* film = topic == nullptr ? nullptr : topic->GetFilm();
    return {film != nullptr && (film->GetSearchState() == CKdMovie::kSearchQueued ||
                                film->GetSearchState() == CKdMovie::kSearchStarted),
            false};
}

GridCommands::ItemState GridCommands::OnUpdateDeleteAnnouncements() const
{
    const CKdTopic* topic = FocusProgramme();
    const CKdMovie* film = topic == nullptr ? nullptr : topic->GetFilm();
    return {film != nullptr && !film->Reviews().empty(), false};
}

// ---- automatic selection ----

void GridCommands::AddUniqueText(std::vector<std::string>& list, const std::string& text)
{
    // The comparison is exact, case included. Callers that want titles equal regardless of case
    // convert them to upper case first.
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

void GridCommands::CollectDirectors(int row, std::vector<std::string>& list) const
{
    // In the encyclopedia modes the row holds a film number and no programme, so the names come
    // from the command host. Both branches append to the caller's list, which lets one list gather
    // several rows.
    if (!InProgrammes()) {
        if (row >= 0 && static_cast<std::size_t>(row) < grid_.GetModel().GetRowCount() && commands_ != nullptr)
            for (const std::string& name :
                 commands_->GetCatalogueDirectors(grid_.GetModel().GetRow(static_cast<std::size_t>(row)).itemData))
                AddUniqueText(list, name);
        return;
    }
    const CKdTopic* topic = grid_.GetRowProgramme(row);
    if (const CKdMovie* film = topic == nullptr ? nullptr : topic->GetFilm())
        for (const std::string& name : film->RussianDirectors())
            AddUniqueText(list, name);
}

void GridCommands::CollectFilmTitles(int row, std::vector<std::string>& list) const
{
    if (!InProgrammes()) {
        if (row < 0 || static_cast<std::size_t>(row) >= grid_.GetModel().GetRowCount() || commands_ == nullptr)
            return;
        const std::uint32_t film = grid_.GetModel().GetRow(static_cast<std::size_t>(row)).itemData;
        // The directors are joined once and added to each title: directors A and B with the title
        // "Дом" give "ДОМ [A; B]". Since the whole text is compared, films of equal title but
        // different directors remain separate entries.
        std::string directors;
        for (const std::string& name : commands_->GetCatalogueDirectors(film))
            directors += (directors.empty() ? "" : "; ") + name;
        for (const std::string& title : commands_->GetCatalogueRussianTitles(film))
            AddUniqueText(list, kd::ToUpper(title) + " [" + directors + "]");
        return;
    }
    CKdTopic* topic = grid_.GetRowProgramme(row);
    if (topic == nullptr)
        return;
    if (const CKdMovie* film = topic->GetFilm()) {
        const std::string directors = film->GetDirectors();
        for (const std::string& title : film->RussianTitles()) {
            const std::string upper = kd::ToUpper(title);
            // Without directors the title stands alone, with no empty brackets behind it.
            AddUniqueText(list, directors.empty() ? upper : kd::Format("%s [%s]", upper.c_str(), directors.c_str()));
        }
        return;
    }
    // With no film attached the Russian title comes from the programme's own title, which is
    // analysed on demand. The flag avoids repeating that work, and GetRussianTitle is read only
    // afterwards.
    if (!(topic->GetFlags() & CKdTopic::kTitleAnalysed))
        topic->Analyse();
    if (!topic->GetRussianTitle().empty())
        AddUniqueText(list, kd::ToUpper(topic->GetRussianTitle()));
}

void GridCommands::AutoSelectDirectors()
{
    std::vector<std::string> directors;
    for (const int row : grid_.GetCommandRows())
        CollectDirectors(row, directors);
    // The dialog opens even if no row yielded a name; it then receives an empty list.
    if (commands_ != nullptr)
        commands_->RunDirectorsChoice(directors);
}

void GridCommands::AutoSelectFilms()
{
    std::vector<std::string> films;
    for (const int row : grid_.GetCommandRows())
        CollectFilmTitles(row, films);
    if (commands_ != nullptr)
        commands_->RunFilmsChoice(films);
}

void GridCommands::AutoSelectTitles()
{
    std::vector<std::string> titles;
    // Titles are taken as the programme has them, without the upper case used for film titles, so
    // spellings that differ in case stay apart.
    for (const int row : grid_.GetCommandRows())
        if (const CKdTopic* topic = grid_.GetRowProgramme(row))
            AddUniqueText(titles, topic->GetTitle());
    if (commands_ != nullptr)
        commands_->RunTitlesChoice(titles);
}

bool GridCommands::CanAutoSelectDirector() const
{
    // For encyclopedia rows a focused row is enough; whether its film has directors is not looked
    // up here.
    if (!InProgrammes())
        return HasFocusItem();
    const CKdTopic* topic = FocusProgramme();
    return topic != nullptr && topic->GetFilm() != nullptr && !topic->GetFilm()->RussianDirectors().empty();
}

bool GridCommands::CanAutoSelectFilm() const
{
    if (!InProgrammes())
        return HasFocusItem();
    CKdTopic* topic = FocusProgramme();
    // InProgrammes returned true above, so host_ is set.
    const CKdKernel* kernel = host_->GetKernel();
    if (topic == nullptr || kernel == nullptr)
        return false;
    // The category index is read below and must be resolved first, as in MarkRow. The index
    // selects an entry in the kernel's list; the rule itself works on that entry's id.
    TopicFilterSubject::ResolveCategory(*topic, *kernel);
    const auto& categories = kernel->GetCategories();
    const int category = topic->GetCategory();
    if (category < 0 || static_cast<std::size_t>(category) >= categories.size())
        return false;
    const std::uint8_t id = categories[static_cast<std::size_t>(category)]->GetId();
    // Ids 0 to 3 and 10 pass, so 3 enables the item and 4 does not.
    return id < kFilmlessChannels || id == kFilmCategory;
}

bool GridCommands::CanAutoSelectTitle() const { return FocusProgramme() != nullptr; }

// ---- stepping ----

void GridCommands::ShowRow(int row, int column)
{
    // Callers may pass a row that does not exist, such as row 0 after a step to a node with an
    // empty list; nothing is selected then.
    if (row < 0 || static_cast<std::size_t>(row) >= grid_.GetModel().GetRowCount())
        return;
    // Column 0 and a negative column, which stands for no focus, both become column 1.
    widget_.SelectRow(row, column < 1 ? 1 : column);
    if (dossier_ != nullptr)
        dossier_->ShowProgrammeDossier(grid_.GetRowProgramme(row));
    widget_.FocusGrid();
}

void GridCommands::SelectNextRow()
{
    const int focus = widget_.GetFocusRow();
    // The column is read before the step to another node refills the grid, so the focus can stay
    // in the same column.
    const int column = widget_.GetFocusColumn();
    const int last = static_cast<int>(grid_.GetModel().GetRowCount()) - 1;
    // With five rows `last` is 4: focus 2 moves to row 3, and focus 4 goes on to row 0 of the next
    // node. A missing focus also leads to the next node, as does an empty grid, where `last` is
    // -1.
    if (focus < 0 || focus >= last) {
        if (commands_ == nullptr || !commands_->SelectNeighbourNode(true)) {
            Ask("Достигнут конец списка!", kMbIconInformation);
            return;
        }
        ShowRow(0, column);
        return;
    }
    ShowRow(focus + 1, column);
}

void GridCommands::SelectPreviousRow()
{
    const int focus = widget_.GetFocusRow();
    const int column = widget_.GetFocusColumn();
    // Row 0 and a missing focus both fall through to the previous node.
    if (focus > 0) {
        ShowRow(focus - 1, column);
        return;
    }
    if (commands_ == nullptr || !commands_->SelectNeighbourNode(false)) {
        Ask("Достигнуто начало списка!", kMbIconInformation);
        return;
    }
    // The count is read after the refill and so belongs to the new list. An empty list gives row
    // -1, which ShowRow ignores.
    ShowRow(static_cast<int>(grid_.GetModel().GetRowCount()) - 1, column);
}

// ---- dialogs ----

bool GridCommands::EditFilters()
{
    if (commands_ == nullptr)
        return false;
    // The title is copied because the filters are reloaded after the dialog; `before` is not used
    // past the next line, and the text serves to find the filter again.
    const CKdFilter* before = grid_.GetCurrentFilter();
    const std::string title = before == nullptr ? std::string() : before->GetTitle();
    const int tab = widget_.GetSelectedTab();
    CKdTopic* shown = dossier_ == nullptr ? nullptr : dossier_->GetProgramme();
    const bool changed = commands_->RunFiltersDialog();
    // The dialog has written the filters back or left them as they were.
    grid_.LoadFilters();
    // After a cancelled dialog the filters are the same, so the old tab number still points to the
    // same filter and is simply selected again.
    if (!changed) {
        widget_.SelectTab(tab);
        grid_.TakeSelectedTabFilter();
        return false;
    }
    widget_.SelectTab(0);
    // After OK the filters may have moved, so the earlier one is looked up by title. If it was
    // renamed or removed, the filter at index 0 takes its place.
    if (!grid_.SelectFilterByTitle(title, shown, false))
        grid_.SelectFilter(0, shown, false);
    return true;
}

void GridCommands::ShowRepeatSearchResult()
{
    CKdTopic* focus = FocusProgramme();
    if (focus == nullptr || commands_ == nullptr)
        return;
    const GridCommandHost::RepeatSearch result = commands_->RunRepeatSearch(*focus);
    if (result.nothingFound) {
        ShowMessageBox(ProgrammeSearchTexts::NothingFound(), kMbIconInformation);
        return;
    }
    // Closing the search without its finish button, or finishing with no programme chosen, leaves
    // the grid as it is.
    if (!result.finished || result.chosen == nullptr)
        return;
    CKdTopic& chosen = *result.chosen;
    // The day is switched first, so the filter tested below is the one in force after the switch.
    commands_->ShowProgrammeDay(chosen);
    const CKdFilter* filter = grid_.GetCurrentFilter();
    const CKdKernel* kernel = host_->GetKernel();
    // The current filter is kept if it lets the chosen programme through. Otherwise the programme
    // would stay hidden, and the filter that shows all broadcasts is looked up by its title
    // instead.
    if (filter != nullptr && kernel != nullptr && filter->Match(chosen, *kernel)) {
        grid_.SelectFilter(grid_.GetCurrentFilterIndex(), &chosen, false);
        return;
    }
    if (!grid_.SelectFilterByTitle(kd::Utf8ToCp1251("Все передачи"), &chosen, false))
        Ask("Фильтр для просмотра передач не найден!", kMbIconExclamation);
}

GridCommands::ItemState GridCommands::OnUpdateFindRepeats() const { return {FocusProgramme() != nullptr, false}; }

bool GridCommands::RefusedBeforeCheck(const char* messageUtf8) const
{
    bool unchecked = false;
    {
        // Callers test FocusProgramme first, which guarantees host_. The block ends the busy state
        // before the message appears. With no database open there is nothing unchecked and the
        // command is not refused.
        const BusyGuard busy(host_);
        if (const CKdBase* database = host_->GetDatabase()) {
            // The mark is stored signed; the keys compare as unsigned numbers.
            const auto lastChecked = static_cast<std::uint32_t>(database->GetLastCheckedGroupKey());
            // One later key is enough: with 40 as the last checked key, programmes at 38 and 40
            // pass, while one at 41 refuses the command.
            unchecked = std::any_of(database->Topics().begin(), database->Topics().end(),
                                    [&](const auto& topic) { return topic->GetGroupKey() > lastChecked; });
        }
    }
    if (unchecked)
        Ask(messageUtf8, kMbIconInformation);
    return unchecked;
}

void GridCommands::ShiftBroadcastTimes()
{
    CKdTopic* focus = FocusProgramme();
    // The order of the tests matters: RefusedBeforeCheck uses host_ and may show a message, so it
    // runs only once a focus programme is known.
    if (focus == nullptr || commands_ == nullptr ||
        RefusedBeforeCheck("Время трансляции можно сдвигать только после того, как будут полностью загружены и "
                           "проанализированы все програмы!"))
        return;
    const std::optional<int> minutes = commands_->RunTimeShift(*focus);
    // The programme is looked up again: the grid may have refilled meanwhile.
    focus = FocusProgramme();
    // This tests for a cancelled dialog, not for zero: a confirmed shift of 0 minutes is still
    // passed on.
    if (!minutes || focus == nullptr)
        return;
    // The jobs are paused for the change alone and keep running while the dialog is open.
    const PausedJobs paused(commands_);
    commands_->ShiftChannelTimes(*focus, *minutes);
}

void GridCommands::DeleteDubious()
{
    CKdTopic* focus = FocusProgramme();
    if (focus == nullptr || commands_ == nullptr ||
        RefusedBeforeCheck("Сомнительные передачи можно удалять только после того, как будут полностью загружены и "
                           "проанализированы все програмы!"))
        return;
    const std::optional<GridCommandHost::DubiousScope> scope = commands_->RunDubiousRemoval(*focus);
    // As with the time shift, the pointer from before the dialog is not reused, and a focus lost
    // meanwhile ends the command.
    focus = FocusProgramme();
    if (!scope || focus == nullptr)
        return;
    const PausedJobs paused(commands_);
    commands_->DeleteDubiousPrograms(*focus, *scope);
}

bool GridCommands::CanShiftBroadcast() const
{
    const CKdTopic* topic = FocusProgramme();
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    // The item also depends on the kernel finding an expert for the programme's source, so the
    // same focus row can enable it for one source and not for another.
    return topic != nullptr && kernel != nullptr && kernel->FindExpert(static_cast<long>(topic->GetSource()), true);
}
