#pragma once
// The application object without its windows: the settings the program reads
// often (a cache of the settings store, filled by LoadSettings), the kernel
// and the film encyclopedia it owns, the navigation history, bookmarks and
// disc-cover list, the scheduled exports of the open database, and where the
// program's folders are. The window application holds one and reaches it
// from everywhere.
//
// Only the user-interface thread changes it. Jobs read a few settings and the
// folders while they run; the user-interface thread pauses them around its
// own changes.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HtmlDocument.h"
#include "platform/settings/SettingsStore.h"
#include "shell/BusyIndicator.h"
#include "shell/NavigationHistory.h"
#include "views/logic/CKdHistoryItem.h"

class CKdAutoExport;
class CKdCatalogue;
class CKdCatIndexes;
class CKdKernel;
class StagedModuleVerifier;
class UpdateWizardRunner;

class CKdApp {
public:
    // One of the four download windows of the scheduler, in minutes after
    // midnight.
    struct TimeRange {
        bool enabled = false;
        std::int32_t start = 0;
        std::int32_t finish = 0;
        bool operator==(const TimeRange&) const = default;
    };
    static constexpr int kTimeRangeCount = 4;

    // The remembered state of the programme search.
    using SearchState = std::array<std::int32_t, 6>;

    using AutoExportList = std::vector<std::shared_ptr<CKdAutoExport>>;
    // Reads entry `index` of the section; the scheduled-export record does that itself.
    using AutoExportReader =
        std::function<std::shared_ptr<CKdAutoExport>(const kd::SettingsStore&, const std::string& section, int index)>;
    // Told the theme name when LoadSettings switched to another design template.
    using DesignChangedHandler = std::function<void(const std::string& themeName)>;

    // Kinds of GetDataFolder.
    enum DataFolder {
        kCatalogues = 0,
        kDesign = 1,
        kChosenDesign = 2,
        kExport = 3,
        kImages = 4,
        kPrint = 5,
        kDefaultDesign = 6,
        kCovers = 7,
    };

    static constexpr const char* kVersion = "3.0";
    static constexpr const char* kDefaultTheme = "Office 2007 R2 LunaBlue";
    static constexpr const char* kDefaultDesignDirectory = "default";

    // The folder is the program folder (ProgramFolder::Resolve).
    CKdApp(kd::SettingsStore& settings, const std::filesystem::path& programFolder);
    ~CKdApp();
    CKdApp(const CKdApp&) = delete;
    CKdApp& operator=(const CKdApp&) = delete;

    kd::SettingsStore& GetSettings() const { return settings_; }

    // ---- settings ----

    // Reads every cached setting with its default, clamped to its range;
    // switches the design template when its name changed; reloads the
    // bookmarks. Always true.
    bool LoadSettings();
    // Reads the design template named by the cached template name into the
    // theme name and the design directory; false when the file cannot be read
    // or lacks one of the two entries (a directory read so far is kept).
    bool LoadDesignTemplate(std::string& themeName);
    void SetDesignChangedHandler(DesignChangedHandler handler) { designChanged_ = std::move(handler); }

    std::int32_t GetMaxConnections() const { return maxConnections_; }
    std::int32_t GetDurationPrograms() const { return durationPrograms_; }
    std::int32_t GetDurationExperts() const { return durationExperts_; }
    std::int32_t GetDurationTryAgain() const { return durationTryAgain_; }
    std::int32_t GetRangeNowBefore() const { return rangeNowBefore_; }
    std::int32_t GetRangeNowAfter() const { return rangeNowAfter_; }
    std::int32_t GetRangeNowUpdate() const { return rangeNowUpdate_; }
    std::uint16_t GetConnectionType() const { return connectionType_; }
    bool GetFastLoadMode() const { return fastLoadMode_; }
    std::uint32_t GetDayRanges() const { return dayRanges_; }
    bool GetTimeRanges() const { return timeRanges_; }
    // Window 1 to 4; any other number gives an empty window.
    TimeRange GetTimeRange(int number) const;
    // Sets window 1 to 4 in the cache only (the settings import writes the store).
    void SetTimeRange(int number, const TimeRange& range);
    bool GetRemindAtMorning() const { return remindAtMorning_; }
    void SetRemindAtMorning(bool on) { remindAtMorning_ = on; }
    bool GetRemindBefore() const { return remindBefore_; }
    std::int32_t GetRemindMinutes() const { return remindMinutes_; }
    bool GetAutoSave() const { return autoSave_; }
    bool GetAutoSaveOnExit() const { return autoSaveOnExit_; }
    std::int32_t GetAutoSaveDuration() const { return autoSaveDuration_; }
    // The design template's file name in the design folder, and what it gave.
    const std::string& GetTemplate() const { return designTemplate_; }
    const std::string& GetDesignDirectory() const { return designDirectory_; }
    const std::string& GetThemeName() const { return themeName_; }

    // ---- state ----

    static const char* GetVersion() { return kVersion; }
    // The program clock (injectable for tests).
    static std::time_t GetNow();

    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool IsDownloadRequested() const { return downloadRequested_; }
    void SetDownloadRequested(bool requested) { downloadRequested_ = requested; }
    bool IsStartupCancelled() const { return startupCancelled_; }
    void SetStartupCancelled(bool cancelled) { startupCancelled_ = cancelled; }
    std::time_t GetLastUpdateAttempt() const { return lastUpdateAttempt_; }
    void SetLastUpdateAttempt(std::time_t when) { lastUpdateAttempt_ = when; }
    std::time_t GetLastSaveTime() const { return lastSave_; }
    void SetLastSaveTime(std::time_t when) { lastSave_ = when; }

    // 0 programmes, 1 persons, 2 films, 3 companies, 4 festivals.
    std::uint8_t GetViewMode() const { return viewMode_; }
    void SetViewMode(std::uint8_t mode) { viewMode_ = mode; }

    const std::string& GetSearchText() const { return searchText_; }
    void SetSearchText(std::string text) { searchText_ = std::move(text); }
    const SearchState& GetSearchState() const { return searchState_; }
    void SetSearchState(const SearchState& state) { searchState_ = state; }

    // With onExit, AutoSaveOnExit. Otherwise whether AutoSave is on and at
    // least AutoSaveDuration whole minutes have passed since the last save.
    bool IsAutoSaveDue(bool onExit, std::time_t now) const;
    bool IsAutoSaveDue(bool onExit) const { return IsAutoSaveDue(onExit, GetNow()); }

    // Nested busy sections; the indicator sees only the outermost one. The
    // indicator is not owned and may be null (nothing is shown).
    void SetBusyIndicator(BusyIndicator* indicator) { busyIndicator_ = indicator; }
    void SetBusy(bool on);
    bool IsBusy() const { return busyDepth_ > 0; }

    // ---- owned objects ----

    const std::shared_ptr<CKdKernel>& GetKernel() const { return kernel_; }
    void SetKernel(std::shared_ptr<CKdKernel> kernel) { kernel_ = std::move(kernel); }
    const std::shared_ptr<CKdCatIndexes>& GetCatalogueIndexes() const { return indexes_; }
    void SetCatalogueIndexes(std::shared_ptr<CKdCatIndexes> indexes) { indexes_ = std::move(indexes); }
    const std::shared_ptr<CKdCatalogue>& GetCatalogue() const { return catalogue_; }
    void SetCatalogue(std::shared_ptr<CKdCatalogue> catalogue) { catalogue_ = std::move(catalogue); }

    // ---- kernel and encyclopedia ----

    // "Kadrum.krn" in the program folder.
    std::filesystem::path GetKernelPath() const;
    // Start-up: reads the kernel file; when it is missing or unreadable an
    // empty kernel goes through the module update wizard, and a wizard not
    // finished sets the start-up-cancelled flag. Then binds the outside
    // modules and the experts of Libs/ and Sites/ and applies the experts
    // list of the settings (or, without one, the connection type). False
    // when the wizard was not finished or the modules or experts did not
    // bind; a kernel is held either way.
    bool LoadKernel(UpdateWizardRunner& wizard);
    // Writes the kernel file (atomically); false without a kernel or when it
    // could not be written.
    bool SaveKernel();
    // Rewrites the experts list of the settings from the kernel, in kernel
    // order.
    void SaveExpertSettings();
    // Installs what the update job staged: the recognition module, then the
    // listed modules of Libs/ and Sites/. The kernel is saved when anything
    // was installed, the experts list always. True when anything was
    // installed.
    bool InstallPendingUpdates(const StagedModuleVerifier& verifier);
    // Opens "Kadrum.cta" of the program folder read-only with fresh indexes;
    // false when it cannot be read (what was held stays).
    bool OpenCatalogue();

    // ---- history, bookmarks, disc covers ----

    NavigationHistory& GetHistory() { return history_; }
    const NavigationHistory& GetHistory() const { return history_; }

    using ItemList = HistoryItemList;
    ItemList& GetBookmarks() { return bookmarks_; }
    const ItemList& GetBookmarks() const { return bookmarks_; }
    ItemList& GetCoverList() { return covers_; }
    const ItemList& GetCoverList() const { return covers_; }

    enum class AddResult {
        Added,
        AlreadyThere, // an entry of the same place is in the list
        NoPlace,      // the history is empty
    };
    // Appends a copy of the newest history entry to the bookmarks and saves them.
    AddResult AddBookmark();
    // Rewrites the section "Bookmarks" whole from the list.
    void SaveBookmarks();
    // Appends a copy of the newest history entry to the cover list.
    AddResult AddToCoverList();

    // ---- scheduled exports of the open database ----

    const AutoExportList& GetAutoExports() const { return autoExports_; }
    AutoExportList& GetAutoExports() { return autoExports_; }
    // Rebuilds the list from the section of the database file's name.
    void LoadAutoExports(std::string_view databasePath, const AutoExportReader& read);
    // "AutoExports\" and the name after the path's last separator.
    static std::string AutoExportSection(std::string_view databasePath);

    // ---- folders ----
    // Windows-1251 texts, like every text of the model, each ending with "/";
    // open them as kd::Cp1251ToUtf8(folder + name).

    const std::string& GetProgramFolder() const { return programFolder_; }
    std::string GetLibsFolder() const;
    std::string GetCacheFolder() const;
    std::string GetIncomingCacheFolder() const;
    std::string GetSitesFolder() const;
    std::string GetSoundsFolder() const;
    std::string GetDatabasesFolder() const;
    std::string GetIncomingFolder() const;
    // The running program file (no trailing separator); empty when the
    // system does not tell.
    static std::string GetExePath();
    // The folder of the kind; any other kind gives the program folder.
    std::string GetDataFolder(int kind) const;
    // Makes the cache folder when it is missing, then deletes the files (not
    // the sub-folders) of the cache and the incoming cache folders.
    void CleanCache() const;
    // The folders the design files and page placeholders use.
    HtmlFolders GetHtmlFolders() const;

private:
    void ReadCachedSettings();
    void SwitchDesignTemplate();
    void LoadBookmarks();

    kd::SettingsStore& settings_;
    std::string programFolder_;

    std::shared_ptr<CKdKernel> kernel_;
    std::shared_ptr<CKdCatIndexes> indexes_;
    std::shared_ptr<CKdCatalogue> catalogue_;

    std::int32_t maxConnections_ = 4;
    std::int32_t durationPrograms_ = 60;
    std::int32_t durationExperts_ = 600;
    std::int32_t durationTryAgain_ = 10;
    // The store's default is 10; this holds only until the first load.
    std::int32_t rangeNowBefore_ = 30;
    std::int32_t rangeNowAfter_ = 60;
    std::int32_t rangeNowUpdate_ = 5;
    std::time_t lastUpdateAttempt_ = 0;
    bool stopped_ = false;
    std::uint16_t connectionType_ = 2;
    bool fastLoadMode_ = false;
    std::uint32_t dayRanges_ = 0;
    bool timeRanges_ = false;
    std::array<TimeRange, kTimeRangeCount> timeRange_ {};
    bool remindAtMorning_ = true;
    bool remindBefore_ = true;
    std::int32_t remindMinutes_ = 10;
    bool autoSave_ = true;
    bool autoSaveOnExit_ = true;
    std::int32_t autoSaveDuration_ = 60;
    std::time_t lastSave_ = 0;
    std::string designTemplate_;
    std::string designDirectory_;
    std::string themeName_;
    std::string searchText_;
    SearchState searchState_ {0, 0, 1, 1, 0, 0};
    bool startupCancelled_ = false;
    // Read by the programme job on its thread.
    std::atomic<bool> downloadRequested_{false};
    std::uint8_t viewMode_ = 0;
    NavigationHistory history_;
    ItemList bookmarks_;
    ItemList covers_;
    AutoExportList autoExports_;

    DesignChangedHandler designChanged_;
    BusyIndicator* busyIndicator_ = nullptr;
    int busyDepth_ = 0;
};
