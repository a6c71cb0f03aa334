/*
 * Binds command ids to small handlers over the grid, tree, dossier and history targets and carries
 * out the longer commands here. The bindings are made once in the constructor, while the enabling
 * rules run at each query, so they follow the current view mode, selection and database. The
 * channel and auto-selection commands share one path: pause the processes, run the dialog, stop
 * there when it is declined, otherwise update the database and refresh the views. Their pause
 * lasts until the method returns.
 */
#include "shell/DocumentCommands.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ProgressSink.h"
#include "core/ShowMessageBox.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "loading/PausedProcesses.h"
#include "loading/ProcessCommands.h"
#include "platform/text/Cp1251.h"
#include "shell/BusyScope.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/CommandDialogs.h"
#include "shell/DossierCommandTarget.h"
#include "shell/FrameCommandTarget.h"
#include "shell/GridCommandTarget.h"
#include "shell/HistoryCommands.h"
#include "shell/TreeCommandTarget.h"
#include "ui/CommandIds.h"

namespace {

constexpr const char* kLoadReviewsOff = "Данная функция отключена, так как всё ещё находится в стадии тестирования. "
                                        "Ждите выхода следующей версии Kadrum";
constexpr const char* kConfirmMustSee = "Передачи будут занесены в список напоминаний. Продолжать?";
constexpr const char* kConfirmDeleteAnnouncements =
    "Анонсы и рецензии будут удалены! Возможно, в последствии загрузка анонсов будет невозможна. Продолжать?";
constexpr const char* kConfirmRate = "Рейтинг передач будет определён автоматически. Продолжать?";
constexpr const char* kAnalyseAgain = "Вы изменили критерии автоматического выбора фильмов. Желаете ли Вы, чтобы был "
                                      "проведен анализ программы телепередач с учётом внесённых изменений?";
constexpr const char* kEmptyDatabase = "База телепередач пуста!";

constexpr unsigned kQuestion = kMbYesNo | kMbIconQuestion;

// Monday to Sunday.
constexpr std::array<int, 7> kWeekdayCommands {kCmdMonday, kCmdTuesday,  kCmdWednesday, kCmdThursday,
                                               kCmdFriday, kCmdSaturday, kCmdSunday};

// The literals of this file are UTF-8, while the message box is given Windows-1251.
int Ask(const char* utf8, unsigned style) { return ShowMessageBox(kd::Utf8ToCp1251(utf8), style); }

CommandState Enabled(bool on) { return {on, false}; }

// Every channel entry's minute shift, by channel id. The table spans every
// possible id, so no entry of the database falls outside it.
using ShiftSnapshot = std::vector<std::int32_t>;

ShiftSnapshot TakeShifts(const CKdBase& database)
{
    ShiftSnapshot shifts(std::size_t {std::numeric_limits<std::uint16_t>::max()} + 1, 0);
    for (const auto& locale : database.Locales())
        shifts[locale->GetChannel()] = locale->GetMinutes();
    return shifts;
}

// Looks only at channels that have an entry now. One added since the snapshot is measured against
// 0, so a new channel with 60 minutes counts as a change and one with 0 minutes does not; a
// removed channel goes unnoticed.
bool ShiftsChanged(const CKdBase& database, const ShiftSnapshot& before)
{
    return std::any_of(database.Locales().begin(), database.Locales().end(), [&before](const auto& locale) {
        return locale->GetMinutes() != before[locale->GetChannel()];
    });
}

// Nothing holds back the experts that serve one of the channels.
void ReleaseExperts(CKdKernel& kernel, const std::vector<std::uint16_t>& channelIds)
{
    for (const std::shared_ptr<CKdExpert>& expert : kernel.GetExperts()) {
        if (!expert)
            continue;
        const std::vector<std::uint16_t>& channels = expert->GetChannels();
        // One common channel is enough to release an expert; an empty id list releases none.
        const bool serves = std::any_of(channelIds.begin(), channelIds.end(), [&channels](std::uint16_t id) {
            return std::find(channels.begin(), channels.end(), id) != channels.end();
        });
        if (serves) {
            expert->SetLastDataTime(0);
            expert->SetNotBefore(0);
            expert->SetStoredNotBefore(0);
        }
    }
}

std::vector<std::uint16_t> SubscribedChannels(const CKdBase& database)
{
    std::vector<std::uint16_t> ids;
    for (const auto& locale : database.Locales())
        if (locale->IsSubscribed())
            ids.push_back(locale->GetChannel());
    return ids;
}

} // namespace

// The handlers capture this, so the table belongs to this one object; a copied table would go on
// acting through the original.
DocumentCommands::DocumentCommands(const CommandTargets& targets) : targets_(targets) { AddCommands(); }

bool DocumentCommands::InProgrammes() const { return targets_.app.GetViewMode() == 0; }

bool DocumentCommands::HasProgrammes() const
{
    const CKdBase* database = targets_.document.GetDatabase();
    return database != nullptr && !database->Topics().empty();
}

bool DocumentCommands::CanBookmark() const { return !InProgrammes() && targets_.dossier.ShowsCatalogueFilm(); }

void DocumentCommands::AddCommands()
{
    // The lambdas capture these references by reference, which binds them to the targets
    // themselves and not to the locals, so they stay valid after this method returns for as long
    // as the targets live.
    GridCommandTarget& grid = targets_.grid;
    TreeCommandTarget& tree = targets_.tree;
    DossierCommandTarget& dossier = targets_.dossier;
    HistoryCommands& history = targets_.history;

    const auto canShift = [&grid] { return Enabled(grid.CanShiftBroadcast()); };
    table_.Add(kCmdDeleteDubious, [&grid] { grid.DeleteDubious(); }, canShift);
    table_.Add(kCmdShiftBroadcast, [&grid] { grid.ShiftBroadcastTimes(); }, canShift);
    table_.Add(kCmdAutoSelectDirector, [&grid] { grid.AutoSelectDirectors(); },
               [&grid] { return Enabled(grid.CanAutoSelectDirector()); });
    table_.Add(kCmdAutoSelectFilm, [&grid] { grid.AutoSelectFilms(); },
               [&grid] { return Enabled(grid.CanAutoSelectFilm()); });
    table_.Add(kCmdAutoSelectTitle, [&grid] { grid.AutoSelectTitles(); },
               [&grid] { return Enabled(grid.CanAutoSelectTitle()); });
    table_.Add(kCmdChannels, [this] { OnChannels(); });
    table_.Add(kCmdLoadReviews, [] { Ask(kLoadReviewsOff, kMbIconStop); },
               [&grid] { return grid.OnUpdateLoadReviews(); });
    table_.Add(kCmdDossier, [&dossier] { dossier.ShowDossierDialog(); },
               [&dossier] { return dossier.OnUpdateDossier(); });
    table_.Add(kCmdClearMark, [&grid] { grid.SetMarkOnSelection(0); }, [&grid] { return grid.OnUpdateClearMark(); });
    table_.Add(kCmdMustSee, [this, &grid] {
        if (ConfirmForSelection(kConfirmMustSee))
            grid.MarkMustSee();
    }, [&grid] { return grid.OnUpdateMark(1); });
    // Relies on consecutive command ids: mark 2 is kCmdMustSee + 1 and mark 4 is kCmdMustSee + 3.
    // The mark is captured by value, as the loop variable ends before a handler runs.
    for (const std::uint8_t mark : {2, 3, 4})
        table_.Add(kCmdMustSee + mark - 1, [&grid, mark] { grid.SetMarkOnSelection(mark); },
                   [&grid, mark] { return grid.OnUpdateMark(mark); });
    table_.Add(kCmdDeleteAnnouncements, [&grid] {
        // Asked even for a single row, unlike the commands that use ConfirmForSelection.
        if (Ask(kConfirmDeleteAnnouncements, kMbYesNo) == kIdYes)
            grid.DeleteAnnouncementsAndReviews();
    }, [&grid] { return grid.OnUpdateDeleteAnnouncements(); });
    table_.Add(kCmdStopReviewSearch, [&grid] { grid.StopReviewSearch(); },
               [&grid] { return grid.OnUpdateStopReviewSearch(); });
    table_.Add(kCmdAutoSelection, [this] { OnAutoSelection(); });
    table_.Add(kCmdNextProgramme, [&grid] { grid.SelectNextRow(); }, [this] { return Enabled(InProgrammes()); });
    table_.Add(kCmdPreviousProgramme, [&grid] { grid.SelectPreviousRow(); },
               [this] { return Enabled(InProgrammes()); });
    table_.Add(kCmdRateAutomatically, [this, &grid] {
        if (ConfirmForSelection(kConfirmRate))
            grid.RateAutomatically();
    }, [&grid] { return grid.OnUpdateRateAutomatically(); });
    table_.Add(kCmdExport, [this] { OnExport(); });
    table_.Add(kCmdStatistics, [this] { OnStatistics(); });

    // The index doubles as the weekday number handed to the tree, 0 for Monday to 6 for Sunday, so
    // the order of kWeekdayCommands matters.
    for (int weekday = 0; weekday < static_cast<int>(kWeekdayCommands.size()); ++weekday)
        table_.Add(kWeekdayCommands[static_cast<std::size_t>(weekday)], [&tree, weekday] { tree.OnWeekday(weekday); },
                   [&tree, weekday] { return tree.OnUpdateWeekday(weekday); });
    table_.Add(kCmdNow, [&tree] { tree.OnNow(); }, [&tree] { return tree.OnUpdateNow(); });
    table_.Add(kCmdToday, [&tree] { tree.OnToday(); }, [&tree] { return tree.OnUpdateToday(); });
    table_.Add(kCmdWeekBox, [&tree] { tree.OnWeekSelected(); }, [this] { return Enabled(HasProgrammes()); });
    table_.Add(kCmdChannelBox, [&tree] { tree.OnChannelSelected(); }, [this] { return Enabled(HasProgrammes()); });

    table_.Add(kCmdFindRepeats, [&grid] { grid.ShowRepeatSearchResult(); },
               [&grid] { return grid.OnUpdateFindRepeats(); });
    table_.Add(kCmdAddBookmark, [&history] { history.AddBookmark(); }, [this] { return Enabled(CanBookmark()); });
    table_.Add(kCmdBookmarks, [&history] { history.ShowBookmarks(); });
    table_.Add(kCmdAddToCover, [&history] { history.AddToCoverList(); }, [this] { return Enabled(CanBookmark()); });
    table_.Add(kCmdCoverWizard, [&history] { history.ShowCoverWizard(); }, [this] {
        // Films collected earlier are enough here, even when the pane shows none, which is where
        // this rule is wider than CanBookmark.
        const bool somethingToCover = targets_.dossier.ShowsCatalogueFilm() || !targets_.app.GetCoverList().empty();
        return Enabled(!InProgrammes() && somethingToCover);
    });
    // The dossier pane takes 32839 from the number it is given.
    for (int id = kCmdDigitKey0; id <= kCmdDigitKey9; ++id)
        table_.Add(id, [&dossier, id] { dossier.SelectTabByCommand(id - 1); });
}

bool DocumentCommands::ConfirmForSelection(const char* question) const
{
    // With no row or one row selected the question is skipped and the answer is yes.
    return targets_.grid.GetSelectedRowCount() <= 1 || Ask(question, kQuestion) == kIdYes;
}

// Runs the subscription dialog and carries its outcome through in a fixed order: entries, channel
// combo, experts, times of the programmes, views. The processes are stopped and started again only
// when a minute shift changed.
void DocumentCommands::OnChannels()
{
    CKdApp& app = targets_.app;
    CKdDocument& document = targets_.document;
    CKdBase* database = document.GetDatabase();
    const std::shared_ptr<CKdKernel> kernel = app.GetKernel();
    if (database == nullptr || !kernel)
        return;
    ProcessCommands& processes = targets_.processes;
    // Resumed on every way out; after a restart it ends the pause the
    // stopped jobs were left in.
    const PausedProcesses paused(processes);
    targets_.frame.ClearNewChannelsAlert();
    // Must precede the dialog and SyncLocales, as ShiftsChanged needs the minutes from before
    // them.
    const ShiftSnapshot before = TakeShifts(*database);

    const std::optional<std::vector<std::uint16_t>> subscribedNow = targets_.dialogs.RunChannelSubscription();
    if (!subscribedNow)
        return;

    // Comes before the steps below because SubscribedChannels and ShiftsChanged go through the
    // entries it updates.
    database->SyncLocales(kernel->GetChannels());
    targets_.frame.FillChannelCombo();
    ReleaseExperts(*kernel, *subscribedNow);
    if (!subscribedNow->empty())
        document.SetLastAdviceTime(0);
    // Unlike ReleaseExperts, which takes the ids the dialog returned, this takes every channel now
    // subscribed in the database.
    kernel->MarkExpertsToRun(SubscribedChannels(*database), false);
    const bool shifted = ShiftsChanged(*database, before);
    {
        const BusyScope busy(app);
        if (shifted) {
            const std::unique_ptr<ProgressSink> progress = targets_.dialogs.OpenStartTimeProgress();
            // The entries already hold the new minutes, so the old ones are passed along.
            database->ApplyChannelShifts(before, progress.get());
        }
        // Comes after the shifts are applied, so that the views refresh from the moved times; the
        // progress object is already gone with the block above.
        targets_.tree.OnChannelsChanged();
        targets_.grid.OnChannelsChanged();
    }
    if (shifted) {
        document.SetLastAdviceTime(0);
        // Read before stopping, so that processes that were stopped already are not started by the
        // restart.
        const bool wasStopped = app.IsStopped();
        processes.StopAllProcesses();
        if (!wasStopped)
            processes.StartAllProcesses();
    }
    document.SetModified();
}

void DocumentCommands::OnAutoSelection()
{
    CKdApp& app = targets_.app;
    CKdDocument& document = targets_.document;
    // The selection marks change while the programme job may read them.
    const PausedProcesses paused(targets_.processes);
    if (!targets_.dialogs.RunAutoSelectionSettings())
        return;
    // Accepting the settings is a change in itself, so the document is marked even if the analysis
    // below is declined.
    document.SetModified();
    CKdBase* database = document.GetDatabase();
    const std::shared_ptr<CKdKernel> kernel = app.GetKernel();
    // The question stands last in the condition, so it is asked only when there are programmes to
    // analyse.
    if (database != nullptr && kernel && !database->Topics().empty() && Ask(kAnalyseAgain, kQuestion) == kIdYes) {
        const BusyScope busy(app);
        const std::unique_ptr<ProgressSink> progress = targets_.dialogs.OpenAutoSelectionProgress();
        if (progress)
            progress->SetCount(0);
        // Left empty without a catalogue, in which case a null lookup is passed. Declared outside
        // the if so that it is still alive during the call.
        std::optional<CKdCatalogueLookup> lookup;
        if (const std::shared_ptr<CKdCatalogue>& catalogue = app.GetCatalogue())
            lookup.emplace(*catalogue);
        database->AutoSelectAll(kernel->GetChannels(), kernel->GetCategories(), lookup ? &*lookup : nullptr,
                                progress.get());
    }
    // Also reached when the analysis was declined or there was nothing to analyse; the grid is
    // refilled only in mode 0, otherwise the tree switches.
    if (InProgrammes())
        targets_.grid.Refill();
    else
        targets_.tree.SwitchMode({});
}

// The command has no enabling rule, so an empty or missing database is answered here. The test is
// on Units, whereas HasProgrammes looks at Topics.
void DocumentCommands::OnExport()
{
    const CKdBase* database = targets_.document.GetDatabase();
    if (database == nullptr || database->Units().empty()) {
        Ask(kEmptyDatabase, kMbIconInformation);
        return;
    }
    targets_.dialogs.RunExportWizard();
}

void DocumentCommands::OnStatistics()
{
    const CKdBase* database = targets_.document.GetDatabase();
    if (database == nullptr || database->Units().empty()) {
        Ask(kEmptyDatabase, kMbIconInformation);
        return;
    }
    targets_.dialogs.ShowDatabaseStatistics();
}
