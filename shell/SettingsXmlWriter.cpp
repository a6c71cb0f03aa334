/*
 * Builds the settings text by joining strings from the inside out. GetSettingsXml wraps the chosen
 * parts, PersonalXml joins the personal elements, and a builder for each element reads its values
 * from the model at the moment of the call. A personal builder returns whole lines with their
 * indentation and final line feed, or an empty string when it has nothing to write, so the results
 * can be joined without separators. The database, the kernel and the handlers of automatic exports
 * and filters may be absent, and what depends on them is then left out. Nothing is written back to
 * the model.
 */
#include "shell/SettingsXmlWriter.h"

#include "core/CKdAdviser.h"
#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/XmlText.h"
#include "loading/ProxyPassword.h"
#include "platform/text/StringOps.h"
#include "shell/NumberedList.h"
#include "shell/TimeOfDayText.h"
#include "views/logic/CKdHistoryItem.h"

namespace rs = RegistrySettings;

namespace {

// Gives a long because the result is passed to "%ld" conversions; a bool would arrive there as an
// int and not match.
long Flag(bool on) { return on ? 1 : 0; }

// A record's element inside a list of the personal part: six blanks in front
// of every line, a line feed after it.
std::string Nested(std::string text)
{
    // The replacement indents every line but the first, which gets its blanks from the
    // concatenation. The text has to come without a line feed at its end, or a line of six blanks
    // would follow it.
    kd::Replace(text, "\n", "\n      ");
    return "      " + text + "\n";
}

// Needed for free text such as names, paths and the password before it stands between quotes;
// numbers, day masks and times hold nothing to escape.
std::string Attribute(std::string_view text) { return EscapeXmlAttribute(text); }

// Seven characters for Monday to Sunday; the mask 0 allows every day.
std::string DayRangesText(std::uint32_t mask)
{
    // The masks 0 and 127 therefore give the same text, and the file does not tell them apart.
    if (mask == 0)
        return "XXXXXXX";
    std::string text;
    // Bit 0 is Monday, and the shift is done before the "&". The mask 31 (bits 0 to 4) gives
    // "XXXXX--"; bits above 6 have no effect.
    for (int day = 0; day < 7; ++day)
        text += (mask >> day & 1u) != 0 ? 'X' : '-';
    return text;
}

// Ties the ID of a Color element to the two settings its numbers are read from. The order of the
// table is the order of the elements in the file.
struct ColorPair {
    const char* id;
    NumberSetting text;
    NumberSetting body;
};
constexpr ColorPair kColors[] = {
    {"before", rs::ColorBeforeText, rs::ColorBeforeBody},
    {"now", rs::ColorNowText, rs::ColorNowBody},
    {"after", rs::ColorAfterText, rs::ColorAfterBody},
    {"catalogue", rs::ColorCatalogueText, rs::ColorCatalogueBody},
};

// The event is held by reference, not copied, because AlertsXml recognises the reminder by its
// address.
struct NamedEvent {
    const char* id;
    const rs::AlertEvent& event;
};
const NamedEvent kEvents[] = {
    {"programs", rs::kProgramsAlert}, {"advices", rs::kAdvicesAlert},  {"channels", rs::kChannelsAlert},
    {"versions", rs::kVersionsAlert}, {"reminder", rs::kReminderAlert},
};

} // namespace

// Joins the chosen parts inside one Settings element. Personal and Common bring their own leading
// line feed, since none is added after the database text. With no part chosen the result is an
// empty Settings element.
std::string SettingsXmlWriter::GetSettingsXml(bool database, bool personal, bool common) const
{
    std::string out = "<Settings>\n";
    if (database && model_.database != nullptr) {
        // Takes the place of the kernel's list when there is no kernel. As a named object it lets
        // the conditional refer to a list in both cases; a temporary would call for a copy, which
        // the unique_ptr elements forbid.
        static const std::vector<std::unique_ptr<CKdCategory>> kNoCategories;
        const CKdKernel* kernel = model_.app.GetKernel().get();
        std::string text = model_.database->GetXml(kernel != nullptr ? kernel->GetCategories() : kNoCategories);
        // Shifts the database's own lines two blanks to the right; the first line gets its blanks
        // when it is appended.
        kd::Replace(text, "\n", "\n  ");
        out += "  " + text;
    }
    if (personal)
        out += "\n  <Personal>\n" + PersonalXml() + "  </Personal>";
    if (common)
        out += "\n  <Common>\n" + CommonXml() + "  </Common>\n";
    out += "</Settings>";
    return out;
}

// The filter builder runs twice, once for each list; only the section it reads and the element
// name it writes differ.
std::string SettingsXmlWriter::PersonalXml() const
{
    return GeneralXml() + NetworkXml() + ShedulerXml() + ViewsXml() + AlertsXml() + ExpertsXml() + AdvisersXml() +
           AutoExportsXml() + FiltersXml(std::string(rs::kViewFilters), "ViewFilters") +
           FiltersXml(std::string(rs::kExportFilters), "ExportFilters") + BookmarksXml();
}

std::string SettingsXmlWriter::GeneralXml() const
{
    // Two sources meet here: the start and window flags come from the store, the automatic saving
    // values from the application object. The arguments are matched to the attributes by position
    // alone, so both lists must be changed together.
    const kd::SettingsStore& store = model_.app.GetSettings();
    const CKdApp& app = model_.app;
    return kd::Format("    <General AutoStartApp=\"%ld\" ShowStartup=\"%ld\" MaximizeOnStart=\"%ld\" "
                      "HideOnStart=\"%ld\" HideOnExit=\"%ld\" AutoSave=\"%ld\" AutoSaveOnExit=\"%ld\" "
                      "AutoSaveDuration=\"%ld\"/>\n",
                      Flag(rs::AutoStartApp.IsOn(store)), Flag(rs::ShowStartup.IsOn(store)),
                      Flag(rs::MaximizeOnStart.IsOn(store)), Flag(rs::HideOnStart.IsOn(store)),
                      Flag(rs::HideOnExit.IsOn(store)), Flag(app.GetAutoSave()), Flag(app.GetAutoSaveOnExit()),
                      static_cast<long>(app.GetAutoSaveDuration()));
}

std::string SettingsXmlWriter::NetworkXml() const
{
    const kd::SettingsStore& store = model_.app.GetSettings();
    const CKdApp& app = model_.app;
    // A password an earlier version kept in the clear leaves only protected.
    std::string password = ProxyPassword::ReadProtected(store);
    // An empty password stays empty, and a protected one is passed on as it is, because protecting
    // it again would wrap the protected form instead of the password. When Protect throws, no
    // settings text is returned. The store keeps the password in the form it had.
    if (!password.empty() && !ProxyPassword::IsProtectedForm(password))
        password = model_.protector.Protect(password);
    // The c_str() pointers refer to temporaries that live until the end of this statement, which
    // is long enough because Format returns its own string.
    return kd::Format("    <Network AutoStartThreads=\"%ld\" AutoLoadImages=\"%ld\" FastLoadMode=\"%ld\" "
                      "MaxConnections=\"%ld\">\n",
                      Flag(rs::AutoStartThreads.IsOn(store)), Flag(rs::AutoLoadImages.IsOn(store)),
                      Flag(app.GetFastLoadMode()), static_cast<long>(app.GetMaxConnections())) +
           kd::Format("      <Proxy Enable=\"%ld\" Server=\"%s\" Port=\"%ld\" Authenticate=\"%ld\" User=\"%s\" "
                      "Password=\"%s\"/>\n",
                      Flag(rs::ProxyEnable.IsOn(store)), Attribute(rs::ProxyServer.Read(store)).c_str(),
                      static_cast<long>(rs::ProxyPort.Read(store)), Flag(rs::ProxyAuthenticate.IsOn(store)),
                      Attribute(rs::ProxyUser.Read(store)).c_str(), Attribute(password).c_str()) +
           "    </Network>\n";
}

std::string SettingsXmlWriter::ShedulerXml() const
{
    const CKdApp& app = model_.app;
    std::string out = kd::Format(
        "    <Sheduler Programs=\"%ld\" Experts=\"%ld\" TryAgain=\"%ld\" DayRanges=\"%s\" TimeRanges=\"%ld\">\n",
        static_cast<long>(app.GetDurationPrograms()), static_cast<long>(app.GetDurationExperts()),
        static_cast<long>(app.GetDurationTryAgain()), DayRangesText(app.GetDayRanges()).c_str(),
        Flag(app.GetTimeRanges()));
    // Codes count from 1, and the same code goes into the element, so each range names its own
    // place.
    for (int code = 1; code <= CKdApp::kTimeRangeCount; ++code) {
        const CKdApp::TimeRange range = app.GetTimeRange(code);
        // Zero minutes mean midnight at either end of the day: a start of 0 becomes "00:00" and a
        // finish of 0 becomes "24:00", as a finish of 1440 does. A range stored as 0 to 0 is thus
        // written as the full day.
        out += kd::Format("      <TimeRange Code=\"%d\" Enable=\"%ld\" Start=\"%s\" Finish=\"%s\"/>\n", code,
                          Flag(range.enabled), FormatTimeOfDay(range.start, "00:00").c_str(),
                          FormatTimeOfDay(range.finish, "24:00").c_str());
    }
    return out + "    </Sheduler>\n";
}

std::string SettingsXmlWriter::ViewsXml() const
{
    const kd::SettingsStore& store = model_.app.GetSettings();
    const CKdApp& app = model_.app;
    std::string out =
        kd::Format("    <Views Template=\"%s\" ViewStyle=\"%ld\" MainToolBarOn=\"%ld\" StatusBarOn=\"%ld\">\n",
                   Attribute(app.GetTemplate()).c_str(), static_cast<long>(rs::ViewStyle.Read(store)),
                   Flag(rs::MainToolBarOn.IsOn(store)), Flag(rs::StatusBarOn.IsOn(store)));
    out += kd::Format("      <Grid FullWeek=\"%ld\" HideArchive=\"%ld\" ChannelsByTitle=\"%ld\" NowBefore=\"%ld\" "
                      "NowAfter=\"%ld\" NowUpdate=\"%ld\"/>\n",
                      Flag(rs::FullWeekInGrid.IsOn(store)), Flag(rs::HideArchive.IsOn(store)),
                      Flag(rs::ChannelsByTitle.IsOn(store)), static_cast<long>(app.GetRangeNowBefore()),
                      static_cast<long>(app.GetRangeNowAfter()), static_cast<long>(app.GetRangeNowUpdate()));
    // A colour added to kColors appears in the file without a change here.
    for (const ColorPair& color : kColors)
        out += kd::Format("      <Color ID=\"%s\" Text=\"%ld\" Body=\"%ld\"/>\n", color.id,
                          static_cast<long>(color.text.Read(store)), static_cast<long>(color.body.Read(store)));
    return out + "    </Views>\n";
}

std::string SettingsXmlWriter::AlertsXml() const
{
    const kd::SettingsStore& store = model_.app.GetSettings();
    const CKdApp& app = model_.app;
    const std::string sounds = app.GetSoundsFolder();
    std::string out =
        kd::Format("    <Alerts RemindAtMorning=\"%ld\" RemindBefore=\"%ld\" RemindMinutes=\"%ld\" AllBlink=\"%ld\">\n",
                   Flag(app.GetRemindAtMorning()), Flag(app.GetRemindBefore()),
                   static_cast<long>(app.GetRemindMinutes()), Flag(rs::AlertAllBlink.IsOn(store)));
    for (const NamedEvent& named : kEvents) {
        // The tag is left open after FileName so that the reminder can add its own attributes
        // before "/>" closes it.
        out += kd::Format("      <Event ID=\"%s\" Enable=\"%ld\" FileName=\"%s\"", named.id,
                          Flag(named.event.enable.IsOn(store)),
                          Attribute(rs::AlertSoundFile(store, named.event, sounds)).c_str());
        // Compares addresses: the table refers to the event objects themselves, so this holds for
        // the reminder's entry alone.
        if (&named.event == &rs::kReminderAlert)
            out += kd::Format(" Beep=\"%ld\" Popup=\"%ld\"", Flag(rs::AlertTopicsBeep.IsOn(store)),
                              Flag(rs::AlertTopicsPopup.IsOn(store)));
        out += "/>\n";
    }
    return out + "    </Alerts>\n";
}

std::string SettingsXmlWriter::ExpertsXml() const
{
    const CKdKernel* kernel = model_.app.GetKernel().get();
    // Without experts the whole element is left out, and the connection type with it.
    if (kernel == nullptr || kernel->GetExperts().empty())
        return {};
    std::string out =
        kd::Format("    <Experts ConnectionType=\"%ld\">\n", static_cast<long>(model_.app.GetConnectionType()));
    // An expert with the id 0 is left out too. The lookup must return this very expert, so one
    // whose id text leads to another expert is skipped. If all are skipped, the element remains
    // with its connection type only.
    for (const auto& expert : kernel->GetExperts()) {
        // An id whose text does not name the expert again (a zero byte in
        // it) would make the file's own import fail; such an expert is
        // left out.
        if (expert->GetId() != 0 && kernel->FindExpertByText(expert->GetIdText(), false) == expert)
            out += Nested(expert->GetSettingsXml());
    }
    return out + "    </Experts>\n";
}

std::string SettingsXmlWriter::AdvisersXml() const
{
    const CKdKernel* kernel = model_.app.GetKernel().get();
    // The outer element has no attributes, so leaving it out for an empty list loses no value.
    if (kernel == nullptr || kernel->GetAdvisers().empty())
        return {};
    std::string out = "    <Advisers>\n";
    for (const auto& adviser : kernel->GetAdvisers())
        out += Nested(adviser->GetSettingsXml());
    return out + "    </Advisers>\n";
}

std::string SettingsXmlWriter::AutoExportsXml() const
{
    if (model_.autoExports == nullptr)
        return {};
    const kd::SettingsStore& store = model_.app.GetSettings();
    std::string entries;
    // Each subsection holds the entries of one database. Its name completes the path for the count
    // and the entries, and is also handed to GetEntryXml.
    for (const std::string& database : store.EnumerateSections(rs::kAutoExports)) {
        const std::string section = std::string(rs::kAutoExports) + '\\' + database;
        const int count = NumberedList(section, rs::kNumAutoExports).Count(store);
        for (int index = 0; index < count; ++index)
            entries += Nested(model_.autoExports->GetEntryXml(store, section, index, database));
    }
    // Known only after all subsections were read, since a subsection may exist with a count of 0;
    // that is why the entries are collected before the outer element is written.
    if (entries.empty())
        return {};
    return "    <AutoExports>\n" + entries + "    </AutoExports>\n";
}

std::string SettingsXmlWriter::FiltersXml(const std::string& section, const char* element) const
{
    if (model_.filters == nullptr)
        return {};
    const kd::SettingsStore& store = model_.app.GetSettings();
    // The count has the same name for view and export filters; the section alone keeps the two
    // lists apart.
    const int count = NumberedList(section, rs::NumViewFilters.name).Count(store);
    if (count == 0)
        return {};
    std::string out = kd::Format("    <%s>\n", element);
    // The last argument, which carries the database name in AutoExportsXml, is left empty here.
    for (int index = 0; index < count; ++index)
        out += Nested(model_.filters->GetEntryXml(store, section, index, {}));
    return out + kd::Format("    </%s>\n", element);
}

std::string SettingsXmlWriter::BookmarksXml() const
{
    const kd::SettingsStore& store = model_.app.GetSettings();
    const int count = NumberedList(rs::kBookmarks, rs::NumBookmarks.name).Count(store);
    if (count == 0)
        return {};
    std::string out = "    <Bookmarks>\n";
    for (int index = 0; index < count; ++index) {
        // A fresh item for each index, so that nothing loaded for one bookmark can remain in the
        // next.
        CKdHistoryItem bookmark;
        bookmark.LoadFromRegistry(store, rs::kBookmarks, index);
        out += Nested(bookmark.GetXml());
    }
    return out + "    </Bookmarks>\n";
}

std::string SettingsXmlWriter::CommonXml() const
{
    const CKdKernel* kernel = model_.app.GetKernel().get();
    // GetSettingsXml writes the Common element around this text even when it is empty.
    if (kernel == nullptr)
        return {};
    return kd::Format("    <CommonDb Enable=\"%ld\" FileName=\"%s\"/>\n", Flag(kernel->GetCommonDbEnable() != 0),
                      Attribute(kernel->GetCommonDbFileName()).c_str());
}
