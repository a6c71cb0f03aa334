/*
 * Keeps one entry of the export planner, decides when it is due and carries it out. The entry is
 * filled from the settings store or from a settings-file element, and IsDue compares its latest
 * scheduled moment with the last attempt. Prepare turns the fields into ExportParams, finds the
 * template and filter they name and reads the programmes into an AutoExportRun, whose Write makes
 * the output; Run does both in one call. None of these moves the last attempt: the caller has to
 * use SetLastAttempt, or a daily or weekly entry stays due at the next check. The other methods
 * describe the entry as text.
 */
#include "printing/CKdAutoExport.h"

#include <array>
#include <utility>

#include "core/CKdBase.h"
#include "core/TvDate.h"
#include "core/XmlText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/TemplateFolder.h"
#include "views/logic/CKdFilter.h"

namespace {

constexpr std::time_t kSecondsPerDay = 86400;

// Literals in this source are UTF-8 while the fields and results are Windows-1251, so a Russian
// literal has to pass through here before it is joined with them.
std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// The index is padded to three digits: entry 7 keeps its time under "Export007Time". Saving and
// loading both build their names here, so they cannot drift apart.
std::string ValueName(int index, const char* name) { return kd::Format("Export%03d%s", index, name); }

// The weekday (1 Sunday to 7 Saturday) in the dative plural; empty outside.
std::string WeekdaysText(std::int32_t weekday)
{
    static const std::array<const char*, 7> kNames = {"воскресеньям", "понедельникам", "вторникам", "средам",
                                                      "четвергам",    "пятницам",      "субботам"};
    // Weekday 1 is index 0, so 2 gives "понедельникам". The range test comes first because -1, the
    // value for no weekday, would index outside the array.
    return weekday >= 1 && weekday <= 7 ? Text(kNames[static_cast<std::size_t>(weekday - 1)]) : std::string();
}

// The part of a path after its last separator; the whole path when it has
// none or ends with one.
std::string FileNameOf(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    // Both kinds of slash count, so "export\week.xsl" gives "week.xsl". A path that ends with a
    // separator comes back whole rather than as an empty name.
    if (separator == std::string_view::npos || separator + 1 == path.size())
        return std::string(path);
    return std::string(path.substr(separator + 1));
}

// A number of the element: the C library's reading, where 0 is taken only
// from the text "0".
bool ReadNumber(const std::string& text, std::int32_t& number)
{
    // The number is overwritten even when the text is refused, so callers must pass a variable
    // they can throw away. "00" is refused, as it reads as 0 but is not the text "0".
    number = kd::ReadDecimal(text);
    return number != 0 || text == "0";
}

// "HH:MM" with hours 1..23 or "00" and minutes 1..59 or "00".
bool ReadTime(const std::string& text, std::int32_t& minutes)
{
    // The fixed length and colon position make the two substr calls below valid and rule out short
    // forms such as "8:05".
    if (text.size() != 5 || text[2] != ':')
        return false;
    const std::string hoursText = text.substr(0, 2);
    const std::string minutesText = text.substr(3, 2);
    const std::int32_t hours = kd::ReadDecimal(hoursText);
    const std::int32_t minute = kd::ReadDecimal(minutesText);
    // A reading of 0 may also come from text that is no number, so midnight and the full hour are
    // recognised by their text "00" and not by the value.
    if (!((hours >= 1 && hours <= 23) || hoursText == "00"))
        return false;
    if (!((minute >= 1 && minute <= 59) || minutesText == "00"))
        return false;
    // "08:05" gives 8 * 60 + 5 = 485. The result is set only here, so a refused text leaves the
    // caller's value alone.
    minutes = hours * 60 + minute;
    return true;
}

// The template whose style sheet is the stored one; when the stored path
// names none (the program folder moved, or the entry came from a settings
// file, which carries only the file name), the one whose style sheet has
// the stored file name. The first or the last of equal ones.
const CKdExportTemplate* FindTemplate(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                      const std::string& stored, bool last)
{
    // An empty name means JTV, so it must not reach the search. The pointer returned otherwise
    // belongs to the list and lives only as long as the list does. Prepare asks for the first
    // match, FindTemplateAndFilter for the last.
    if (stored.empty())
        return nullptr;
    const std::string storedName = FileNameOf(stored);
    // The full path is tried on the whole list before file names are compared, so an exact match
    // late in the list wins over an earlier template that merely has the same file name in another
    // folder.
    for (const bool byName : {false, true}) {
        const CKdExportTemplate* found = nullptr;
        for (const auto& candidate : templates) {
            const bool same = byName ? kd::EqualsNoCase(FileNameOf(candidate->GetXslPath()), storedName)
                                     : kd::EqualsNoCase(candidate->GetXslPath(), stored);
            if (same) {
                found = candidate.get();
                if (!last)
                    break;
            }
        }
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

// Titles are compared without regard to case. The result points into the given vector, so it is
// valid only while that vector exists and is not changed; null means no title was given or none
// matched.
const CKdFilter* FindFilter(const std::vector<CKdFilter>& filters, const std::string& title, bool last)
{
    if (title.empty())
        return nullptr;
    const CKdFilter* found = nullptr;
    for (const CKdFilter& candidate : filters)
        if (kd::EqualsNoCase(candidate.GetTitle(), title)) {
            found = &candidate;
            if (!last)
                break;
        }
    return found;
}

// The title is a UTF-8 literal and goes in unescaped, so it must not contain markup characters.
// The value must be Windows-1251 already and is escaped here, so callers pass it raw.
std::string Pair(const char* titleUtf8, const std::string& value)
{
    return "  <Pair>\n    <Title>" + Text(titleUtf8) + "</Title>\n    <Value>" + EscapeXmlText(value) +
           "</Value>\n  </Pair>\n";
}

} // namespace

// Starting from the current time keeps a new entry from running at once for a moment that has
// already passed: one created at 15:00 for 10:00 daily waits until the next day.
CKdAutoExport::CKdAutoExport() : lastAttempt_(CurrentTime()) {}

// A new setting has to be added here as well as to the registry and XML methods, or two entries
// differing only in it would count as equal.
bool CKdAutoExport::IsEqual(const CKdAutoExport& other) const
{
    return fileName_ == other.fileName_ && filterTitle_ == other.filterTitle_ && template_ == other.template_ &&
           mode_ == other.mode_ && topicality_ == other.topicality_ && dayOfWeek_ == other.dayOfWeek_ &&
           time_ == other.time_ && range_ == other.range_ && inTimeOnly_ == other.inTimeOnly_;
}

// ---- settings ----

void CKdAutoExport::SaveToRegistry(kd::SettingsStore& store, std::string_view section, int index) const
{
    store.SetNumber(section, ValueName(index, "Topicality"), topicality_);
    store.SetNumber(section, ValueName(index, "DayOfWeek"), dayOfWeek_);
    store.SetNumber(section, ValueName(index, "Time"), time_);
    store.SetNumber(section, ValueName(index, "Range"), range_);
    store.SetString(section, ValueName(index, "FileName"), fileName_);
    store.SetString(section, ValueName(index, "Template"), template_);
    store.SetNumber(section, ValueName(index, "ModeCode"), mode_);
    store.SetString(section, ValueName(index, "Filter"), filterTitle_);
    // The last attempt is kept here but is not part of GetXml, so it stays with this
    // installation's settings and does not travel in the settings file.
    store.SetNumber(section, ValueName(index, "LastAttempt"), static_cast<std::int32_t>(lastAttempt_));
    store.SetNumber(section, ValueName(index, "InTimeOnly"), inTimeOnly_ ? 1 : 0);
}

// Missing values fall back to the defaults below, so a section without this entry yields a default
// entry and not an error. The caller must know from elsewhere how many entries exist.
bool CKdAutoExport::LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int index)
{
    topicality_ = store.GetNumber(section, ValueName(index, "Topicality"), kEveryLoad);
    dayOfWeek_ = store.GetNumber(section, ValueName(index, "DayOfWeek"), -1);
    time_ = store.GetNumber(section, ValueName(index, "Time"), 0);
    range_ = store.GetNumber(section, ValueName(index, "Range"), kAllDays);
    fileName_ = store.GetString(section, ValueName(index, "FileName"), "");
    template_ = store.GetString(section, ValueName(index, "Template"), "");
    mode_ = store.GetNumber(section, ValueName(index, "ModeCode"), -1);
    filterTitle_ = store.GetString(section, ValueName(index, "Filter"), "");
    // Unlike the constructor, a missing value counts as no attempt at all (0). A daily or weekly
    // entry is then due for its latest scheduled moment, unless the in-time-only flag finds that
    // moment too old.
    lastAttempt_ = store.GetNumber(section, ValueName(index, "LastAttempt"), 0);
    inTimeOnly_ = store.GetNumber(section, ValueName(index, "InTimeOnly"), 0) != 0;
    return true;
}

// ---- settings file ----

std::string CKdAutoExport::GetXml(std::string_view database) const
{
    // The time is split into two-digit parts, 485 becoming "08:05", which is the only form
    // ReadTime takes back.
    return kd::Format("<AutoExport Database=\"%s\" Topicality=\"%ld\" DayOfWeek=\"%ld\" Time=\"%02ld:%02ld\" "
                      "Range=\"%ld\" FileName=\"%s\" Filter=\"%s\" Template=\"%s\" Mode=\"%ld\" InTimeOnly=\"%ld\"/>",
                      EscapeXmlText(database).c_str(), static_cast<long>(topicality_), static_cast<long>(dayOfWeek_),
                      static_cast<long>(time_ / 60), static_cast<long>(time_ % 60), static_cast<long>(range_),
                      EscapeXmlText(fileName_).c_str(), EscapeXmlText(filterTitle_).c_str(),
                      EscapeXmlText(FileNameOf(template_)).c_str(), static_cast<long>(mode_),
                      static_cast<long>(inTimeOnly_ ? 1 : 0));
}

// With apply false this only checks the element and reports its database, so a caller can test an
// element before it changes an entry.
bool CKdAutoExport::LoadFromXml(const kd::XmlNode& element, std::string& database, bool apply)
{
    // Set before the fields are checked, so the caller gets the name even when the element is
    // refused; a missing attribute gives an empty name.
    database = element.Attribute("Database").value_or("");
    // All reading goes into a copy, so a refused value cannot leave this entry half changed.
    // Attributes the element lacks keep this entry's present values, and so does the last attempt.
    CKdAutoExport read(*this);
    for (const kd::XmlNode& attribute : element.Attributes()) {
        const std::string name = attribute.Name();
        const std::string value = attribute.Value();
        // Names not matched below, Database among them, stay accepted and are passed over. Filter
        // and Template may be empty, but an empty FileName is refused. For InTimeOnly every text
        // other than "0" means on.
        bool accepted = true;
        if (name == "Topicality")
            accepted = ReadNumber(value, read.topicality_);
        else if (name == "DayOfWeek")
            accepted = ReadNumber(value, read.dayOfWeek_);
        else if (name == "Range")
            accepted = ReadNumber(value, read.range_);
        else if (name == "Mode")
            accepted = ReadNumber(value, read.mode_);
        else if (name == "Time")
            accepted = ReadTime(value, read.time_);
        else if (name == "FileName")
            accepted = !(read.fileName_ = value).empty();
        else if (name == "Filter")
            read.filterTitle_ = value;
        else if (name == "Template")
            read.template_ = value;
        else if (name == "InTimeOnly")
            read.inTimeOnly_ = value != "0";
        if (!accepted)
            return false;
    }
    if (apply)
        *this = std::move(read);
    return true;
}

// ---- the due test ----

std::optional<std::time_t> CKdAutoExport::ScheduledMoment(std::time_t now) const
{
    // Only daily and weekly entries have a clock time to work out; a run after each load is
    // decided in IsDue without a moment.
    if (topicality_ != kDaily && topicality_ != kWeekly)
        return std::nullopt;
    if (topicality_ == kWeekly && (dayOfWeek_ < 1 || dayOfWeek_ > 7))
        return std::nullopt;
    // The schedule is in local time: today's date is taken from now, and the hour and minute are
    // replaced by those of the entry.
    std::tm fields {};
    localtime_r(&now, &fields);
    fields.tm_hour = time_ / 60;
    fields.tm_min = time_ % 60;
    fields.tm_sec = 0;
    // A negative value lets mktime work out whether daylight saving time holds at the scheduled
    // time, instead of carrying over the state that holds now.
    fields.tm_isdst = -1;
    // Today's moment may still lie ahead, and then the one a day earlier is the latest. At 09:00
    // an entry for 10:00 gives yesterday's 10:00; at 10:00 exactly it gives today's, as the moment
    // may equal now.
    std::time_t moment = mktime(&fields);
    if (moment > now)
        moment -= kSecondsPerDay;
    if (topicality_ == kWeekly) {
        // Seven steps reach every weekday; an eighth is a guard against a
        // clock that jumps.
        for (int step = 0; step <= 7; ++step) {
            // tm_wday counts from 0 for Sunday and the entry from 1, hence the + 1. For a Monday
            // entry (2) checked on a Wednesday after its time, the loop looks at Wednesday and
            // Tuesday and returns on Monday.
            std::tm local {};
            localtime_r(&moment, &local);
            if (local.tm_wday + 1 == dayOfWeek_)
                return moment;
            moment -= kSecondsPerDay;
        }
        return std::nullopt;
    }
    return moment;
}

// An entry for every load is due only at the check after a download pass; for the daily and weekly
// ones the kind of check makes no difference.
bool CKdAutoExport::IsDue(bool periodic) const
{
    if (topicality_ == kEveryLoad)
        return !periodic;
    const std::time_t now = CurrentTime();
    // Each moment is served once: an attempt at or after it settles it, whether the attempt
    // succeeded or not. Several missed moments lead to one run, since only the latest is looked
    // at.
    const std::optional<std::time_t> moment = ScheduledMoment(now);
    if (!moment || *moment <= lastAttempt_)
        return false;
    // With the flag, a moment at 10:00 is still taken at 10:10:00, when 600 seconds have passed,
    // but not a second later. Without it a missed moment is made up for at the next check.
    return !inTimeOnly_ || now - *moment <= kInTimeSeconds;
}

// ---- the run ----

void CKdAutoExport::RangeDays(std::int32_t range, const CKdBase& base, std::time_t& first, std::time_t& last)
{
    // Stays 0 and 0 for a range not in the table and for all days of an empty database.
    first = last = 0;
    const std::time_t today = GetToday();
    // Goes back to the Monday of the current week, with Sunday as the week's last day: from a
    // Sunday it takes six steps, from a Monday none. Days are read with gmtime_r, unlike the
    // schedule above, which is in local time.
    std::time_t monday = today;
    for (int step = 0; step < 7; ++step) {
        std::tm fields {};
        gmtime_r(&monday, &fields);
        if (fields.tm_wday == 1)
            break;
        monday = AddDays(monday, -1);
    }
    // Both ends belong to the range. On Wednesday the 10th this week runs from Monday the 8th to
    // Sunday the 14th, and two weeks run to the 21st.
    switch (range) {
    case kToday: first = last = today; break;
    case kTwoDays: first = today, last = AddDays(today, 1); break;
    case kThreeDays: first = today, last = AddDays(today, 3); break;
    case kThisWeek: first = monday, last = AddDays(monday, 6); break;
    case kTwoWeeks: first = monday, last = AddDays(monday, 13); break;
    case kAllDays:
        // The ends of the list are taken as they stand, which relies on the units being ordered by
        // day. The test matters because front and back of an empty list are undefined.
        if (!base.Units().empty()) {
            first = base.Units().front()->GetDay();
            last = base.Units().back()->GetDay();
        }
        break;
    default: break;
    }
}

std::string CKdAutoExport::RangeText(std::int32_t range)
{
    // The order follows the values of the Range enumeration, which serve as the index; a new range
    // needs its text at the same place.
    static const std::array<const char*, 6> kTexts = {"Сегодня",        "Сегодня-завтра", "Три дня",
                                                      "Текущую неделю", "Две недели",     "Все дни"};
    return range >= 0 && range < static_cast<std::int32_t>(kTexts.size()) ? Text(kTexts[static_cast<std::size_t>(range)])
                                                                          : std::string();
}

AutoExportRun CKdAutoExport::Prepare(const AutoExportContext& context) const
{
    // Tested before the template and filter are looked up, so an empty database counts as a
    // success even when the entry names one that is gone.
    if (context.base.Units().empty())
        return AutoExportRun::Nothing();

    ExportParams params;
    params.Base = &context.base;
    params.Kernel = &context.kernel;
    params.Catalogue = context.catalogue;
    params.Settings = &context.settings;
    params.DayChoice = 2;
    params.TemplateName = template_;
    params.ModeIndex = mode_;
    params.OutputPath = fileName_;

    std::unique_ptr<CKdExportTemplate> chosen;
    if (!template_.empty()) {
        auto templates = TemplateFolder::Load<CKdExportTemplate>(context.exportFolder, TemplateFolder::kExportExtension);
        const CKdExportTemplate* found = FindTemplate(templates, template_, false);
        // The templates are owned by the local list, so the one found is moved out of it; a plain
        // pointer would dangle once the list is destroyed at the end of this block.
        for (auto& candidate : templates)
            if (candidate.get() == found)
                chosen = std::move(candidate);
        if (!chosen)
            return AutoExportRun::Failed(kd::Format(Text("Ошибка: Экспорт в %s не выполнен: не найден шаблон %s.").c_str(),
                                                    fileName_.c_str(), template_.c_str()));
        // For a template, ModeIndex is the position in its mode list and ModeCode the id. If mode_
        // is 5 and stands at position 2, they become 2 and 5; if the template lacks that mode, the
        // index is negative and the code 0.
        params.ModeIndex = chosen->FindMode(mode_);
        params.ModeCode = params.ModeIndex >= 0 ? mode_ : 0;
    }
    if (!filterTitle_.empty()) {
        const std::vector<CKdFilter> filters =
            CKdFilter::LoadListFromRegistry(context.settings, CKdFilter::kExportSection);
        // A named filter that is gone fails the run instead of exporting without it, which would
        // write out programmes the entry was meant to leave out.
        const CKdFilter* found = FindFilter(filters, filterTitle_, false);
        if (found == nullptr)
            return AutoExportRun::Failed(
                kd::Format(Text("Ошибка: Экспорт в %s не выполнен: нет фильтра экспорта \"%s\".").c_str(),
                           fileName_.c_str(), filterTitle_.c_str()));
        // The parameters get their own copy, because the list the pointer leads into ends with
        // this block.
        params.Filter = std::make_unique<CKdFilter>(*found);
    }
    RangeDays(range_, context.base, params.FirstDay, params.LastDay);

    // Empty only when the entry names no template, since a named one that was not found has
    // already returned above. The file name then serves as the JTV folder.
    if (!chosen)
        return AutoExportRun::AsJtv(JtvExport::Collect(params), fileName_);
    // Built in a statement of its own, before chosen is moved away: as arguments of one call the
    // two could be evaluated in either order.
    kd::XmlDocument document = chosen->BuildDocument(params, false, nullptr);
    return AutoExportRun::ThroughTemplate(std::move(chosen), std::move(document), fileName_);
}

// Write needs a list for its problems even if the caller wants none, so a local one is always
// used. The caller's list is replaced, not added to, and ends up empty if there were no problems.
bool CKdAutoExport::Run(const AutoExportContext& context, std::vector<std::string>* problems) const
{
    std::vector<std::string> lines;
    const bool written = Prepare(context).Write(lines);
    if (problems != nullptr)
        *problems = std::move(lines);
    return written;
}

// ---- descriptions ----

void CKdAutoExport::FindTemplateAndFilter(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                          const std::vector<CKdFilter>& filters,
                                          const CKdExportTemplate*& foundTemplate, const CKdFilter*& foundFilter) const
{
    foundTemplate = FindTemplate(templates, template_, true);
    foundFilter = FindFilter(filters, filterTitle_, true);
}

// A weekly entry with weekday 2 and time 485 gives "Каждую неделю по понедельникам в 08:05". An
// unknown topicality gives an empty text, which GetListText tests for.
std::string CKdAutoExport::ScheduleText() const
{
    const long hours = time_ / 60;
    const long minutes = time_ % 60;
    switch (topicality_) {
    case kEveryLoad: return Text("Каждую загрузку");
    case kDaily: return kd::Format(Text("Каждый день в %02ld:%02ld").c_str(), hours, minutes);
    case kWeekly:
        return kd::Format(Text("Каждую неделю по %s в %02ld:%02ld").c_str(), WeekdaysText(dayOfWeek_).c_str(), hours,
                          minutes);
    default: return {};
    }
}

// A template with extension "html" and title "Week" gives "HTML - Week".
std::string CKdAutoExport::TemplateText(const CKdExportTemplate* found) const
{
    if (found == nullptr)
        return Text(print_texts::kJtvTemplate);
    return kd::ToUpper(found->GetFileExt()) + " - " + found->GetTitle();
}

std::string CKdAutoExport::GetListText(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                       const std::vector<CKdFilter>& filters) const
{
    const CKdExportTemplate* foundTemplate = nullptr;
    const CKdFilter* foundFilter = nullptr;
    FindTemplateAndFilter(templates, filters, foundTemplate, foundFilter);
    // The separator is added only after a schedule text, so an entry with an unknown topicality
    // shows the template alone and no stray colon.
    const std::string schedule = ScheduleText();
    return (schedule.empty() ? schedule : schedule + ": ") + TemplateText(foundTemplate);
}

std::string CKdAutoExport::Describe(const CKdKernel* kernel, const CKdBase* base,
                                    const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                    const std::vector<CKdFilter>& filters) const
{
    const CKdExportTemplate* foundTemplate = nullptr;
    const CKdFilter* foundFilter = nullptr;
    FindTemplateAndFilter(templates, filters, foundTemplate, foundFilter);

    std::string text = Text("<Pairs Title=\"Параметры экспорта\">\n");
    text += Pair("Периодичность", ScheduleText());
    text += Pair("При ошибке", Text(inTimeOnly_ ? "Ждать следующего раза" : "Экспортировать при первой возможности"));
    // 0 stands for no attempt yet, and the pair is then left out instead of showing a date in
    // 1970. The struct counts months from 0 and years from 1900, so both are shifted for display.
    if (lastAttempt_ != 0) {
        std::tm local {};
        localtime_r(&lastAttempt_, &local);
        text += Pair("Предыдущая попытка",
                     kd::Format(Text("%02ld.%02ld.%04ld в %02ld:%02ld").c_str(), static_cast<long>(local.tm_mday),
                                static_cast<long>(local.tm_mon) + 1, static_cast<long>(local.tm_year) + 1900,
                                static_cast<long>(local.tm_hour), static_cast<long>(local.tm_min)));
    }
    std::string templateText = TemplateText(foundTemplate);
    if (foundTemplate != nullptr) {
        // The stored id is turned into a position in the mode list; the title is added only if the
        // template has that mode, as a negative position must not be used as an index.
        const int mode = foundTemplate->FindMode(mode_);
        if (mode >= 0)
            templateText += ", " + foundTemplate->GetModeTitles()[static_cast<std::size_t>(mode)];
    }
    text += Pair("Шаблон", templateText);
    text += Pair("Программа на", RangeText(range_));
    if (!fileName_.empty())
        text += Pair(foundTemplate != nullptr ? "Файл" : "Путь", fileName_);
    text += "</Pairs>";
    // The filter's own description follows the closed Pairs element and is not nested in it. A
    // filter that was not found adds nothing.
    if (foundFilter != nullptr)
        text += "\n" + foundFilter->Describe(kernel, base, true);
    return text;
}
