#pragma once
// One scheduled export of a database: after each download pass of new
// programmes, every day at a time or every week on a weekday at a time, the
// programme of a range of days goes through an export template (or, without
// one, into JTV files) with an export filter into a file or folder. The
// entries of a database live in the settings section "AutoExports\" + the
// database's file name and travel in the settings file as AutoExport
// elements.
//
// The template is named by the full path of its style sheet; the output
// mode by its id (for JTV 0 titles only, 1 titles with announcements), so
// that it stays the same mode whatever order a list shows the modes in.
//
// The due test and everything that reads the database run on the
// user-interface thread; a run is prepared there (AutoExportRun) and written
// on the export job's thread. Texts are Windows-1251.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "platform/xml/XmlNode.h"
#include "printing/AutoExportRun.h"

class CatalogueLookup;
class CKdBase;
class CKdExportTemplate;
class CKdFilter;
class CKdKernel;

// What a run reads: the model, the settings (export filters, parts of the
// day) and the folder of the export templates (ending with a separator).
struct AutoExportContext {
    CKdBase& base;
    const CKdKernel& kernel;
    CatalogueLookup* catalogue;
    const kd::SettingsStore& settings;
    std::string exportFolder;
};

class CKdAutoExport {
public:
    enum Topicality : std::int32_t { kEveryLoad = 0, kDaily = 1, kWeekly = 2 };
    enum Range : std::int32_t { kToday = 0, kTwoDays = 1, kThreeDays = 2, kThisWeek = 3, kTwoWeeks = 4, kAllDays = 5 };
    static constexpr std::int32_t kJtvTitlesOnly = 0;
    static constexpr std::int32_t kJtvWithAnnouncements = 1;
    // An entry with the in-time-only flag runs only this long after its
    // scheduled moment.
    static constexpr std::time_t kInTimeSeconds = 600;

    // The defaults; the last attempt is now.
    CKdAutoExport();

    std::int32_t GetTopicality() const { return topicality_; }
    void SetTopicality(std::int32_t topicality) { topicality_ = topicality; }
    // 1 Sunday to 7 Saturday; -1 none.
    std::int32_t GetDayOfWeek() const { return dayOfWeek_; }
    void SetDayOfWeek(std::int32_t weekday) { dayOfWeek_ = weekday; }
    // Minutes after local midnight.
    std::int32_t GetTime() const { return time_; }
    void SetTime(std::int32_t minutes) { time_ = minutes; }
    std::int32_t GetRange() const { return range_; }
    void SetRange(std::int32_t range) { range_ = range; }
    // The output file; for JTV the output folder.
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& GetFilterTitle() const { return filterTitle_; }
    void SetFilterTitle(std::string title) { filterTitle_ = std::move(title); }
    // The style sheet's path; empty for JTV.
    const std::string& GetTemplate() const { return template_; }
    void SetTemplate(std::string path) { template_ = std::move(path); }
    // The output mode's id; -1 none.
    std::int32_t GetMode() const { return mode_; }
    void SetMode(std::int32_t id) { mode_ = id; }
    bool GetInTimeOnly() const { return inTimeOnly_; }
    void SetInTimeOnly(bool on) { inTimeOnly_ = on; }
    std::time_t GetLastAttempt() const { return lastAttempt_; }
    void SetLastAttempt(std::time_t when) { lastAttempt_ = when; }

    // Every field but the last attempt is the same (texts exactly).
    bool IsEqual(const CKdAutoExport& other) const;

    // Entry `index` of the section ("Export%03ld..." values); the count is
    // not touched.
    void SaveToRegistry(kd::SettingsStore& store, std::string_view section, int index) const;
    // Reads every value with its default; always true.
    bool LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int index);

    // The AutoExport element of the settings file; its Template is only the
    // style sheet's file name.
    std::string GetXml(std::string_view database) const;
    // Reads an AutoExport element; the database name is always given back,
    // the fields are taken only with apply. False at the first value
    // refused; nothing changes then.
    bool LoadFromXml(const kd::XmlNode& element, std::string& database, bool apply);

    // The due test at the program's current time: periodic for the check
    // every 30 seconds, not for the check after a download pass.
    bool IsDue(bool periodic) const;
    // The latest scheduled moment at or before now of a daily or weekly
    // entry; nothing for the other topicalities and for a weekday outside
    // 1..7.
    std::optional<std::time_t> ScheduledMoment(std::time_t now) const;

    // The first and last day of a range, from today (the current broadcast
    // day); all days are those of the database's first and last
    // channel-day. A range not in the table gives 0 and 0.
    static void RangeDays(std::int32_t range, const CKdBase& base, std::time_t& first, std::time_t& last);
    // "Сегодня", "Сегодня-завтра", ...; empty for a range not in the table.
    static std::string RangeText(std::int32_t range);

    // Reads the model for a run on the calling thread, which owns it.
    AutoExportRun Prepare(const AutoExportContext& context) const;
    // Prepare and write on the calling thread; the problems are lines for
    // the log. True on success.
    bool Run(const AutoExportContext& context, std::vector<std::string>* problems = nullptr) const;

    // The template of the list whose style sheet is the entry's (without
    // regard to case; the last such one) and the filter of the list with the
    // entry's filter title (the same way); null when none or not named.
    void FindTemplateAndFilter(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                               const std::vector<CKdFilter>& filters, const CKdExportTemplate*& foundTemplate,
                               const CKdFilter*& foundFilter) const;
    // The line of the planner's list.
    std::string GetListText(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                            const std::vector<CKdFilter>& filters) const;
    // The Pairs description of the planner's preview, followed by the
    // filter's own when the filter was found.
    std::string Describe(const CKdKernel* kernel, const CKdBase* base,
                         const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                         const std::vector<CKdFilter>& filters) const;

private:
    std::string ScheduleText() const;
    std::string TemplateText(const CKdExportTemplate* found) const;

    std::int32_t topicality_ = kEveryLoad;
    std::int32_t dayOfWeek_ = -1;
    std::int32_t time_ = 0;
    std::int32_t range_ = kAllDays;
    std::string fileName_;
    std::string filterTitle_;
    std::string template_;
    std::int32_t mode_ = -1;
    bool inTimeOnly_ = false;
    std::time_t lastAttempt_ = 0;
};
