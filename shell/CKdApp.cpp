/*
 * Keeps the application's shared state and derives its folder paths. LoadSettings is the way in
 * for settings: it refills the cached values from the store, follows a changed design template and
 * rebuilds the bookmarks. The getters then answer from the cache, so a change in the store shows
 * only after the next load. Bookmarks and covers are both copied from the newest history entry,
 * but only bookmarks are written to the store. Paths are held in Windows-1251 and converted to
 * UTF-8 just before a file is opened.
 */
#include "shell/CKdApp.h"

#include "core/FileHelpers.h"
#include "core/RegistrySettings.h"
#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"
#include "shell/NumberedList.h"

namespace rs = RegistrySettings;

namespace {

// The folder getters append names directly, so the program folder must end in a slash: "/opt/app"
// becomes "/opt/app/", while "/opt/app/" stays as it is.
std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Saving and loading both get the list from here, so they agree on the section and on the name of
// the count.
NumberedList BookmarkList() { return NumberedList(rs::kBookmarks, rs::NumBookmarks.name); }

} // namespace

CKdApp::CKdApp(kd::SettingsStore& settings, const std::filesystem::path& programFolder)
    : settings_(settings), programFolder_(WithSeparator(kd::Utf8ToCp1251(programFolder.string())))
{
}

CKdApp::~CKdApp() = default;

// ---- settings ----

bool CKdApp::LoadSettings()
{
    ReadCachedSettings();
    SwitchDesignTemplate();
    LoadBookmarks();
    return true;
}

// Values that were put into the cache alone, as by SetTimeRange or SetRemindAtMorning, are
// overwritten from the store here. Run state such as the last save time is left alone.
void CKdApp::ReadCachedSettings()
{
    maxConnections_ = rs::MaxConnections.Read(settings_);
    durationPrograms_ = rs::DurationPrograms.Read(settings_);
    durationExperts_ = rs::DurationExperts.Read(settings_);
    durationTryAgain_ = rs::DurationTryAgain.Read(settings_);
    connectionType_ = static_cast<std::uint16_t>(rs::ConnectionType.Read(settings_));
    fastLoadMode_ = rs::FastLoadMode.IsOn(settings_);

    remindAtMorning_ = rs::RemindAtMorning.IsOn(settings_);
    remindBefore_ = rs::RemindBefore.IsOn(settings_);
    remindMinutes_ = rs::RemindMinutes.Read(settings_);
    autoSave_ = rs::AutoSave.IsOn(settings_);
    autoSaveOnExit_ = rs::AutoSaveOnExit.IsOn(settings_);
    autoSaveDuration_ = rs::AutoSaveDuration.Read(settings_);

    rangeNowBefore_ = rs::RangeNowBefore.Read(settings_);
    rangeNowAfter_ = rs::RangeNowAfter.Read(settings_);
    rangeNowUpdate_ = rs::RangeNowUpdate.Read(settings_);

    dayRanges_ = static_cast<std::uint32_t>(rs::DayRanges.Read(settings_));
    timeRanges_ = rs::TimeRanges.IsOn(settings_);
    for (int i = 0; i < kTimeRangeCount; ++i) {
        const rs::TimeRangeSettings& names = rs::kTimeRanges[i];
        // Slot 0 holds window 1; GetTimeRange and SetTimeRange do the shift.
        timeRange_[i] = {names.enable.IsOn(settings_), names.start.Read(settings_), names.finish.Read(settings_)};
    }
}

void CKdApp::SwitchDesignTemplate()
{
    std::string name = rs::Template.Read(settings_);
    // Only the name is compared, so a template file edited under the same name is not read again.
    if (name == designTemplate_)
        return;
    designTemplate_ = std::move(name);
    std::string theme;
    // The result can be ignored: a file without a Directory entry still hands over its theme, and
    // designDirectory_ then keeps its former value.
    LoadDesignTemplate(theme);
    // An unreadable template leaves the name empty: the plain theme.
    themeName_ = theme;
    if (designChanged_)
        designChanged_(themeName_);
}

bool CKdApp::LoadDesignTemplate(std::string& themeName)
{
    kd::XmlDocument document;
    if (!document.LoadFile(kd::Cp1251ToUtf8(GetDataFolder(kDesign) + designTemplate_)))
        return false;
    const kd::XmlNode theme = document.SelectSingle("//Design/Theme");
    if (!theme)
        return false;
    themeName = kd::Trimmed(theme.Text());
    // An element that is present but blank selects the default, whereas a missing element makes
    // the load fail.
    if (themeName.empty())
        themeName = kDefaultTheme;
    const kd::XmlNode directory = document.SelectSingle("//Design/Directory");
    if (!directory)
        return false;
    designDirectory_ = kd::Trimmed(directory.Text());
    if (designDirectory_.empty())
        designDirectory_ = kDefaultDesignDirectory;
    return true;
}

CKdApp::TimeRange CKdApp::GetTimeRange(int number) const
{
    // Windows are numbered from 1: number 4 reads slot 3, while 0 and 5 give a disabled window
    // from 0 to 0.
    if (number < 1 || number > kTimeRangeCount)
        return {};
    return timeRange_[number - 1];
}

void CKdApp::SetTimeRange(int number, const TimeRange& range)
{
    if (number >= 1 && number <= kTimeRangeCount)
        timeRange_[number - 1] = range;
}

// ---- state ----

std::time_t CKdApp::GetNow() { return CurrentTime(); }

bool CKdApp::IsAutoSaveDue(bool onExit, std::time_t now) const
{
    if (onExit)
        return autoSaveOnExit_;
    if (!autoSave_)
        return false;
    // A last save ahead of the clock means the clock was set back; waiting
    // for it to catch up could leave the database unsaved for days.
    if (lastSave_ > now)
        return true;
    // The division drops started minutes. With a duration of 60, 3599 seconds give 59 and the save
    // is not due; 3600 give 60 and it is. A last save time of 0, the initial value, lies so far
    // back that the first check finds a save due.
    return (now - lastSave_) / 60 >= autoSaveDuration_;
}

void CKdApp::SetBusy(bool on)
{
    if (on) {
        // Calls nest by counting: on, on, off, off takes the depth through 1, 2, 1, 0, and the
        // indicator hears only the first and the last call.
        if (++busyDepth_ == 1 && busyIndicator_ != nullptr)
            busyIndicator_->ShowBusy(true);
        return;
    }
    // A surplus "off" is ignored. A negative depth would make the next "on" reach 0 instead of 1,
    // and the indicator would not be shown.
    if (busyDepth_ == 0)
        return;
    if (--busyDepth_ == 0 && busyIndicator_ != nullptr)
        busyIndicator_->ShowBusy(false);
}

// ---- history, bookmarks, disc covers ----

namespace {

// Shared by bookmarks and covers. The list gets its own copy, so it does not depend on how long
// the history keeps the item. Duplicates are judged by place, and the whole list is searched, not
// just its end.
CKdApp::AddResult AddNewestPlace(const NavigationHistory& history, CKdApp::ItemList& list)
{
    const CKdHistoryItem* newest = history.Newest();
    if (newest == nullptr)
        return CKdApp::AddResult::NoPlace;
    for (const auto& item : list)
        if (item->IsSamePlace(*newest))
            return CKdApp::AddResult::AlreadyThere;
    list.push_back(std::make_unique<CKdHistoryItem>(*newest));
    return CKdApp::AddResult::Added;
}

} // namespace

CKdApp::AddResult CKdApp::AddBookmark()
{
    const AddResult result = AddNewestPlace(history_, bookmarks_);
    if (result == AddResult::Added)
        SaveBookmarks();
    return result;
}

void CKdApp::SaveBookmarks()
{
    BookmarkList().Rewrite(settings_, static_cast<int>(bookmarks_.size()), [this](int index) {
        bookmarks_[static_cast<std::size_t>(index)]->SaveToRegistry(settings_, rs::kBookmarks, index);
    });
}

void CKdApp::LoadBookmarks()
{
    // The store decides: bookmarks changed in memory but not saved are lost when the settings are
    // loaded again.
    bookmarks_.clear();
    const int count = BookmarkList().Count(settings_);
    for (int index = 0; index < count; ++index) {
        auto item = std::make_unique<CKdHistoryItem>();
        item->LoadFromRegistry(settings_, rs::kBookmarks, index);
        bookmarks_.push_back(std::move(item));
    }
}

CKdApp::AddResult CKdApp::AddToCoverList() { return AddNewestPlace(history_, covers_); }

// ---- scheduled exports ----

std::string CKdApp::AutoExportSection(std::string_view databasePath)
{
    // For "/data/week.db" the section is "AutoExports\week.db"; a path without a slash is used
    // whole. The folder plays no part, so databases with the same file name in different folders
    // share one section.
    const std::size_t slash = databasePath.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? databasePath : databasePath.substr(slash + 1);
    return std::string(rs::kAutoExports) + '\\' + std::string(name);
}

void CKdApp::LoadAutoExports(std::string_view databasePath, const AutoExportReader& read)
{
    // Emptied before the reader is checked, so that the entries of the previously opened database
    // never remain, even without a reader.
    autoExports_.clear();
    const std::string section = AutoExportSection(databasePath);
    const int count = NumberedList(section, rs::kNumAutoExports).Count(settings_);
    if (!read)
        return;
    for (int index = 0; index < count; ++index)
        if (std::shared_ptr<CKdAutoExport> entry = read(settings_, section, index))
            autoExports_.push_back(std::move(entry));
}

// ---- folders ----

std::string CKdApp::GetLibsFolder() const { return programFolder_ + "Libs/"; }
std::string CKdApp::GetCacheFolder() const { return programFolder_ + "Cache/"; }
std::string CKdApp::GetIncomingCacheFolder() const { return programFolder_ + "Cache/incoming/"; }
std::string CKdApp::GetSitesFolder() const { return programFolder_ + "Sites/"; }
std::string CKdApp::GetSoundsFolder() const { return programFolder_ + "Sounds/"; }
std::string CKdApp::GetDatabasesFolder() const { return programFolder_ + "Databases/"; }
std::string CKdApp::GetIncomingFolder() const { return programFolder_ + "Incoming/"; }

std::string CKdApp::GetDataFolder(int kind) const
{
    switch (kind) {
    case kCatalogues: return programFolder_ + "Catalogues/";
    case kDesign: return programFolder_ + "Design/";
    // The one path here that depends on loaded state: designDirectory_ can change with
    // LoadSettings, so ask again instead of keeping the returned text.
    case kChosenDesign: return programFolder_ + "Design/" + designDirectory_ + "/";
    case kExport: return programFolder_ + "Export/";
    case kImages: return programFolder_ + "Images/";
    case kPrint: return programFolder_ + "Print/";
    case kDefaultDesign: return programFolder_ + "Design/Default/";
    case kCovers: return programFolder_ + "Covers/";
    default: return programFolder_;
    }
}

void CKdApp::CleanCache() const
{
    std::error_code ignored; // an existing folder is no error, a missing one is found by the deletion
    std::filesystem::create_directories(kd::Cp1251ToUtf8(GetCacheFolder()), ignored);
    DeleteFilesInFolder(kd::Cp1251ToUtf8(GetCacheFolder()));
    // The incoming folder lies inside the cache folder and needs its own call, because the
    // deletion does not go down into sub-folders.
    DeleteFilesInFolder(kd::Cp1251ToUtf8(GetIncomingCacheFolder()));
}

std::string CKdApp::GetExePath()
{
    std::error_code error;
    // The link names the running program on Linux. The error_code form reports a failed read
    // without throwing, which allows the empty answer.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : kd::Utf8ToCp1251(exe.string());
}

HtmlFolders CKdApp::GetHtmlFolders() const
{
    // All four values are texts given by position, so a swapped pair would still compile: chosen
    // design, default design, images, program folder.
    return HtmlFolders {GetDataFolder(kChosenDesign), GetDataFolder(kDefaultDesign), GetDataFolder(kImages),
                        programFolder_};
}
