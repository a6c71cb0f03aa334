/*
 * Turns a settings document into writes to the store and calls on the application, the kernel and
 * the open database. Methods that take a Changes list write nothing themselves: they check what
 * they read and append closures, which ImportPersonalXml runs after each child element and
 * ImportSettingsXml after a whole Common element. The Database part goes through the database's
 * own LoadXml instead. With apply off the same walk is made and the lists are dropped. That pass
 * has to come first, because a refusal while applying leaves the elements before it written.
 */
#include "shell/SettingsXmlReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "core/CKdAdviser.h"
#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "loading/ProxyPassword.h"
#include "shell/SettingsXmlValue.h"
#include "shell/TimeOfDayText.h"
#include "views/logic/CKdHistoryItem.h"

namespace rs = RegistrySettings;

namespace {

using Changes = std::vector<std::function<void()>>;

// An attribute that goes straight into a number or flag of the store.
struct NumberAttribute {
    std::string_view name;
    NumberSetting setting;
    // True: the text is read as a flag and stored as 0 or 1, never refused. False: it must be a
    // number.
    bool flag;
};

// The callers here refuse the file only on Refused; Unknown lets an attribute that no table names
// pass without effect.
enum class Taken { Unknown, Yes, Refused };

// Looks the attribute up in the table; a known one becomes a change of its
// setting, a number clamped to the setting's range.
Taken TakeNumber(std::span<const NumberAttribute> table, const std::string& name, const std::string& text,
                 kd::SettingsStore& store, Changes& changes)
{
    for (const NumberAttribute& entry : table) {
        if (name != entry.name)
            continue;
        std::int32_t value = 0;
        if (entry.flag) {
            value = SettingsXmlValue::Flag(text) ? 1 : 0;
        } else {
            const std::optional<std::int32_t> number = SettingsXmlValue::Number(text);
            // Text that is no number refuses the file, while a number out of range is only moved
            // to the nearest limit.
            if (!number)
                return Taken::Refused;
            value = entry.setting.Clamp(*number);
        }
        // The setting and value are copied, since the change runs after this call has returned.
        // The store is held by reference and must outlive the list.
        changes.push_back([&store, setting = entry.setting, value] { setting.Write(store, value); });
        return Taken::Yes;
    }
    return Taken::Unknown;
}

// Takes any text, an empty one included; a caller that wants to refuse a text must do so before
// calling.
void WriteText(kd::SettingsStore& store, const TextSetting& setting, const std::string& text, Changes& changes)
{
    changes.push_back([&store, setting, text] { setting.Write(store, text); });
}

// Callers may pass a raw number: it is clamped when the change runs.
void WriteNumber(kd::SettingsStore& store, const NumberSetting& setting, std::int32_t value, Changes& changes)
{
    changes.push_back([&store, setting, value] { setting.Write(store, setting.Clamp(value)); });
}

// Runs in the order of appending. Methods that clear a section rely on this, as their deletion
// must precede the new entries; when one setting is written twice, the later value stays.
void Run(const Changes& changes)
{
    for (const auto& change : changes)
        change();
}

// MaximizeOnStart and HideOnStart are also written by OpenStyle of the Views element; of the two
// elements, the one later in the file wins.
constexpr NumberAttribute kGeneral[] = {
    {"AutoStartApp", rs::AutoStartApp, true},       {"ShowStartup", rs::ShowStartup, true},
    {"MaximizeOnStart", rs::MaximizeOnStart, true}, {"HideOnStart", rs::HideOnStart, true},
    {"HideOnExit", rs::HideOnExit, true},           {"AutoSave", rs::AutoSave, true},
    {"AutoSaveOnExit", rs::AutoSaveOnExit, true},   {"AutoSaveDuration", rs::AutoSaveDuration, false},
};

constexpr NumberAttribute kNetwork[] = {
    {"AutoStartThreads", rs::AutoStartThreads, true},
    {"AutoLoadImages", rs::AutoLoadImages, true},
    {"FastLoadMode", rs::FastLoadMode, true},
    {"MaxConnections", rs::MaxConnections, false},
};

// Server, User and Password are texts and are taken by ImportProxyXml before this table is asked.
constexpr NumberAttribute kProxy[] = {
    {"Enable", rs::ProxyEnable, true},
    {"Port", rs::ProxyPort, false},
    {"Authenticate", rs::ProxyAuthenticate, true},
};

// DayRanges is missing here because it is a pattern of letters, which ImportShedulerXml turns into
// a bit mask.
constexpr NumberAttribute kSheduler[] = {
    {"Programs", rs::DurationPrograms, false},
    {"Experts", rs::DurationExperts, false},
    {"TryAgain", rs::DurationTryAgain, false},
    {"TimeRanges", rs::TimeRanges, true},
};

constexpr NumberAttribute kViews[] = {
    {"ViewStyle", rs::ViewStyle, true},
    {"MainToolBarOn", rs::MainToolBarOn, true},
    {"StatusBarOn", rs::StatusBarOn, true},
};

constexpr NumberAttribute kGrid[] = {
    {"FullWeek", rs::FullWeekInGrid, true},       {"HideArchive", rs::HideArchive, true},
    {"ChannelsByTitle", rs::ChannelsByTitle, true}, {"NowBefore", rs::RangeNowBefore, false},
    {"NowAfter", rs::RangeNowAfter, false},       {"NowUpdate", rs::RangeNowUpdate, false},
};

constexpr NumberAttribute kAlerts[] = {
    {"RemindBefore", rs::RemindBefore, true},
    {"RemindMinutes", rs::RemindMinutes, false},
    {"AllBlink", rs::AlertAllBlink, true},
};

constexpr NumberAttribute kExperts[] = {
    {"ConnectionType", rs::ConnectionType, false},
};

// One Color element sets two settings; its ID attribute chooses the pair.
struct ColorPair {
    std::string_view id;
    NumberSetting text;
    NumberSetting body;
};
constexpr ColorPair kColors[] = {
    {"before", rs::ColorBeforeText, rs::ColorBeforeBody},
    {"now", rs::ColorNowText, rs::ColorNowBody},
    {"after", rs::ColorAfterText, rs::ColorAfterBody},
    {"catalogue", rs::ColorCatalogueText, rs::ColorCatalogueBody},
};

struct NamedEvent {
    std::string_view id;
    // A reference, not a copy: ImportEventXml recognises the reminder by the address of its
    // settings.
    const rs::AlertEvent& event;
};
const NamedEvent kEvents[] = {
    {"programs", rs::kProgramsAlert}, {"advices", rs::kAdvicesAlert},  {"channels", rs::kChannelsAlert},
    {"versions", rs::kVersionsAlert}, {"reminder", rs::kReminderAlert},
};

// An element of only number and flag attributes.
bool ImportNumbers(const kd::XmlNode& element, std::span<const NumberAttribute> table, kd::SettingsStore& store,
                   Changes& changes)
{
    // Works for elements whose attributes all go straight to the store; anything that needs a
    // text, a pattern or a second target has its own callback instead.
    return SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        return TakeNumber(table, name, text, store, changes) != Taken::Refused;
    });
}

// The section of a database's scheduled exports; its name is a file name
// without a folder, so it cannot reach another section.
std::optional<std::string> AutoExportSection(const std::string& database)
{
    // The backslash parts nested section names, so a database "my.db" gets its own section
    // directly below kAutoExports. An empty name would give a section without a last part.
    if (database.empty() || database.find('\\') != std::string::npos)
        return std::nullopt;
    return std::string(rs::kAutoExports) + '\\' + database;
}

} // namespace

// Stops at the first part that is refused. With apply on, the parts before it have taken effect by
// then, so a caller should let a pass without apply succeed first.
bool SettingsXmlReader::ImportSettingsXml(const kd::XmlDocument& document, bool apply)
{
    // The XPath search finds the element at any depth; it need not be the root.
    const kd::XmlNode settings = document.SelectSingle("//Settings");
    if (!settings)
        return false;
    for (const kd::XmlNode& child : settings.Children()) {
        if (!child.IsElement())
            return false;
        const std::string name = child.Name();
        // Starts as false, so a part with an unknown name refuses the file. ImportPersonalXml
        // starts from true and skips unknown elements.
        bool read = false;
        if (name == "Database") {
            read = ImportDatabaseXml(child, apply);
        } else if (name == "Personal") {
            read = ImportPersonalXml(child, apply);
        } else if (name == "Common") {
            // One list serves the whole Common element: its changes run together once all of it
            // has been read, or not at all.
            Changes changes;
            read = ImportCommonXml(child, changes);
            if (read && apply)
                Run(changes);
        }
        if (!read)
            return false;
    }
    return true;
}

bool SettingsXmlReader::ImportDatabaseXml(const kd::XmlNode& element, bool apply)
{
    CKdKernel* kernel = model_.app.GetKernel().get();
    // A file with a Database part can be imported only while a database is open and the kernel
    // exists; otherwise the whole file is refused, not just this part.
    if (model_.database == nullptr || kernel == nullptr)
        return false;
    return model_.database->LoadXml(element, *kernel, kernel->GetCategories(), apply);
}

bool SettingsXmlReader::ImportPersonalXml(const kd::XmlNode& element, bool apply)
{
    for (const kd::XmlNode& child : element.ChildElements()) {
        const std::string name = child.Name();
        // A fresh list for each child. Its changes run before the next child is read, so when two
        // elements set the same value the later one wins.
        Changes changes;
        bool read = true;
        if (name == "General")
            read = ImportGeneralXml(child, changes);
        else if (name == "Network")
            read = ImportNetworkXml(child, changes);
        else if (name == "Sheduler")
            read = ImportShedulerXml(child, changes);
        else if (name == "Views")
            read = ImportViewsXml(child, changes);
        else if (name == "Alerts")
            read = ImportAlertsXml(child, changes);
        else if (name == "Experts")
            read = ImportExpertsXml(child, changes);
        else if (name == "Advisers")
            read = ImportAdvisersXml(child, changes);
        else if (name == "AutoExports")
            read = ImportAutoExportsXml(child, apply, changes);
        else if (name == "ViewFilters")
            read = ImportFiltersXml(child, std::string(rs::kViewFilters), apply, changes);
        else if (name == "ExportFilters")
            read = ImportFiltersXml(child, std::string(rs::kExportFilters), apply, changes);
        else if (name == "Bookmarks")
            read = ImportBookmarksXml(child, apply, changes);
        if (!read)
            return false;
        // In the checking pass the list is dropped unrun when the loop goes on, which is what
        // keeps that pass free of writes.
        if (apply)
            Run(changes);
    }
    return true;
}

bool SettingsXmlReader::ImportGeneralXml(const kd::XmlNode& element, Changes& changes)
{
    return ImportNumbers(element, kGeneral, Store(), changes);
}

bool SettingsXmlReader::ImportNetworkXml(const kd::XmlNode& element, Changes& changes)
{
    if (!ImportNumbers(element, kNetwork, Store(), changes))
        return false;
    // Several Proxy elements are accepted; their changes are appended in order, so the last value
    // of each attribute stays.
    for (const kd::XmlNode& proxy : element.ChildElements("Proxy")) {
        if (!ImportProxyXml(proxy, changes))
            return false;
    }
    return true;
}

// The password is protected while the element is read, in the checking pass as well. If Protect
// throws, the import therefore ends before the applying pass has begun.
bool SettingsXmlReader::ImportProxyXml(const kd::XmlNode& element, Changes& changes)
{
    kd::SettingsStore& store = Store();
    return SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "Server") {
            WriteText(store, rs::ProxyServer, text, changes);
        } else if (name == "User") {
            WriteText(store, rs::ProxyUser, text, changes);
        } else if (name == "Password") {
            // Protected before anything is written, so that the apply pass
            // cannot fail on a password the file holds in the clear.
            const std::string stored =
                text.empty() || ProxyPassword::IsProtectedForm(text) ? text : model_.protector.Protect(text);
            // Captures the protected form, so that the clear text does not stay in the list.
            changes.push_back([this, &store, stored] {
                ProxyPassword::WriteFromSettingsFile(store, model_.protector, stored);
            });
        } else {
            return TakeNumber(kProxy, name, text, store, changes) != Taken::Refused;
        }
        return true;
    });
}

bool SettingsXmlReader::ImportShedulerXml(const kd::XmlNode& element, Changes& changes)
{
    kd::SettingsStore& store = Store();
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name != "DayRanges")
            return TakeNumber(kSheduler, name, text, store, changes) != Taken::Refused;
        // One character for each day; a shorter or longer text refuses the file.
        if (text.size() != 7)
            return false;
        // Character n sets bit n when it is a capital X, and any other character leaves the bit
        // clear: "XX-----" gives 1 + 2 = 3, "------X" gives 64 and "XXXXXXX" gives 127.
        std::int32_t mask = 0;
        for (int day = 0; day < 7; ++day) {
            if (text[static_cast<std::size_t>(day)] == 'X')
                mask |= 1 << day;
        }
        WriteNumber(store, rs::DayRanges, mask, changes);
        return true;
    });
    if (!read)
        return false;
    for (const kd::XmlNode& range : element.ChildElements("TimeRange")) {
        if (!ImportTimeRangeXml(range, changes))
            return false;
    }
    return true;
}

// Collects all attributes before acting, since Code may stand after the times it belongs to.
// Attributes that are left out keep the defaults of CKdApp::TimeRange, so the element replaces the
// whole window and does not merge with the present one.
bool SettingsXmlReader::ImportTimeRangeXml(const kd::XmlNode& element, Changes& changes)
{
    // Zero means that no Code was met; accepted codes start at 1.
    int code = 0;
    CKdApp::TimeRange range;
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "Code") {
            const std::optional<std::int32_t> number = SettingsXmlValue::Number(text);
            // Checked here because the code is used as an index below.
            if (!number || *number < 1 || *number > CKdApp::kTimeRangeCount)
                return false;
            code = *number;
        } else if (name == "Enable") {
            range.enabled = SettingsXmlValue::Flag(text);
        } else if (name == "Start") {
            if (!ParseTimeOfDay(text, range.start))
                return false;
        } else if (name == "Finish") {
            if (!ParseTimeOfDay(text, range.finish))
                return false;
        }
        return true;
    });
    if (!read)
        return false;
    // A window without its number changes none.
    if (code == 0)
        return true;
    // Codes count from 1 and the table from 0: Code 1 takes kTimeRanges[0].
    const rs::TimeRangeSettings& names = rs::kTimeRanges[code - 1];
    // Clamped before the capture, so that the application and the store receive the same times.
    range.start = names.start.Clamp(range.start);
    range.finish = names.finish.Clamp(range.finish);
    kd::SettingsStore& store = Store();
    // The window is held by the application as well as the store, so one change sets both. The
    // code and range are copied because they are locals; the names belong to a table outside this
    // method.
    changes.push_back([this, &store, &names, code, range] {
        model_.app.SetTimeRange(code, range);
        names.enable.Write(store, range.enabled ? 1 : 0);
        names.start.Write(store, range.start);
        names.finish.Write(store, range.finish);
    });
    return true;
}

bool SettingsXmlReader::ImportViewsXml(const kd::XmlNode& element, Changes& changes)
{
    kd::SettingsStore& store = Store();
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "Template") {
            // Refused while the program has no template name of its own.
            if (model_.app.GetTemplate().empty())
                return false;
            WriteText(store, rs::Template, text, changes);
        } else if (name == "OpenStyle") {
            // Maximised, normal, or hidden in the tray.
            if (text == "0" || text == "1" || text == "2") {
                // "0" writes maximise 1 and hide 0, "1" writes 0 and 0, "2" writes 1 and 1. Both
                // settings are written each time, so that no earlier state is left over. Another
                // text changes nothing and does not refuse the file.
                WriteNumber(store, rs::MaximizeOnStart, text == "1" ? 0 : 1, changes);
                WriteNumber(store, rs::HideOnStart, text == "2" ? 1 : 0, changes);
            }
        } else {
            return TakeNumber(kViews, name, text, store, changes) != Taken::Refused;
        }
        return true;
    });
    if (!read)
        return false;
    for (const kd::XmlNode& child : element.ChildElements()) {
        const std::string name = child.Name();
        // The name is tested first, so the element is read only when it matches; children with
        // other names are passed over.
        if (name == "Grid" && !ImportGridXml(child, changes))
            return false;
        if (name == "Color" && !ImportColorXml(child, changes))
            return false;
    }
    return true;
}

bool SettingsXmlReader::ImportGridXml(const kd::XmlNode& element, Changes& changes)
{
    return ImportNumbers(element, kGrid, Store(), changes);
}

// The ID may follow the colours, so both numbers are held back until the attributes are through.
bool SettingsXmlReader::ImportColorXml(const kd::XmlNode& element, Changes& changes)
{
    const ColorPair* color = nullptr;
    std::int32_t text = 0;
    std::int32_t body = 0;
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& value) {
        if (name == "ID") {
            color = nullptr;
            for (const ColorPair& pair : kColors) {
                if (value == pair.id)
                    color = &pair;
            }
            // An unknown ID refuses the file, whereas an element with no ID at all is accepted and
            // changes nothing.
            return color != nullptr;
        }
        // Attributes other than Text and Body have no target and are skipped before their text is
        // parsed as a number.
        std::int32_t* const target = name == "Text" ? &text : name == "Body" ? &body : nullptr;
        if (target == nullptr)
            return true;
        const std::optional<std::int32_t> number = SettingsXmlValue::Number(value);
        if (!number)
            return false;
        *target = *number;
        return true;
    });
    if (!read)
        return false;
    // Both settings are written, also when the element names just one colour; the one left out is
    // written from its starting 0.
    if (color != nullptr) {
        WriteNumber(Store(), color->text, text, changes);
        WriteNumber(Store(), color->body, body, changes);
    }
    return true;
}

bool SettingsXmlReader::ImportAlertsXml(const kd::XmlNode& element, Changes& changes)
{
    kd::SettingsStore& store = Store();
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "RemindAtMorning") {
            const bool on = SettingsXmlValue::Flag(text);
            // Kept out of kAlerts because the application holds this flag too, and a table entry
            // would reach only the store.
            changes.push_back([this, &store, on] {
                rs::RemindAtMorning.Write(store, on ? 1 : 0);
                model_.app.SetRemindAtMorning(on);
            });
            return true;
        }
        return TakeNumber(kAlerts, name, text, store, changes) != Taken::Refused;
    });
    if (!read)
        return false;
    for (const kd::XmlNode& event : element.ChildElements("Event")) {
        if (!ImportEventXml(event, changes))
            return false;
    }
    return true;
}

// Like a colour, an event is gathered first and written afterwards, as its ID may come last. An
// unknown ID refuses the file; without any ID the element has no effect.
bool SettingsXmlReader::ImportEventXml(const kd::XmlNode& element, Changes& changes)
{
    const NamedEvent* event = nullptr;
    bool enable = false;
    std::string fileName;
    bool beep = false;
    bool popup = false;
    const bool read = SettingsXmlValue::ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "ID") {
            event = nullptr;
            for (const NamedEvent& named : kEvents) {
                if (text == named.id)
                    event = &named;
            }
            return event != nullptr;
        }
        if (name == "Enable")
            enable = SettingsXmlValue::Flag(text);
        else if (name == "FileName")
            fileName = text;
        else if (name == "Beep")
            beep = SettingsXmlValue::Flag(text);
        else if (name == "Popup")
            popup = SettingsXmlValue::Flag(text);
        return true;
    });
    if (!read)
        return false;
    if (event == nullptr)
        return true;
    kd::SettingsStore& store = Store();
    // Attributes left out are written from their starting values: no Enable turns the event off,
    // and no FileName stores an empty sound.
    WriteNumber(store, event->event.enable, enable ? 1 : 0, changes);
    WriteText(store, event->event.sound, fileName, changes);
    // Beep and Popup are read on each event but stored for the reminder alone. The comparison is
    // by address, which holds because kEvents refers to the same objects.
    if (&event->event == &rs::kReminderAlert) {
        WriteNumber(store, rs::AlertTopicsBeep, beep ? 1 : 0, changes);
        WriteNumber(store, rs::AlertTopicsPopup, popup ? 1 : 0, changes);
    }
    return true;
}

bool SettingsXmlReader::ImportExpertsXml(const kd::XmlNode& element, Changes& changes)
{
    if (!ImportNumbers(element, kExperts, Store(), changes))
        return false;
    // Without a kernel no id can be found, so an Expert element refuses the file; an Experts
    // element with only its own attributes is still read.
    const CKdKernel* kernel = model_.app.GetKernel().get();
    for (const kd::XmlNode& child : element.ChildElements("Expert")) {
        // Shared with the change below, which keeps the expert alive until the list is run or
        // dropped.
        std::shared_ptr<CKdExpert> expert;
        std::int32_t autoLoad = 0;
        const bool read = SettingsXmlValue::ForEachAttribute(child, [&](const std::string& name, const std::string& text) {
            if (name == "ID") {
                // Unknown ids are refused here already, so that they cannot
                // fail the apply pass halfway.
                expert = kernel != nullptr ? kernel->FindExpertByText(text, false) : nullptr;
                return expert != nullptr;
            }
            if (name == "AutoLoad") {
                const std::optional<std::int32_t> number = SettingsXmlValue::Number(text);
                if (!number)
                    return false;
                autoLoad = *number;
            }
            return true;
        });
        // An Expert without an ID is refused, unlike a Color or an Event without one.
        if (!read || expert == nullptr)
            return false;
        // The conversion keeps the low 16 bits: 3 stays 3, and -1 is handed on as 65535.
        changes.push_back([expert, autoLoad] { expert->SetAutoLoad(static_cast<std::uint16_t>(autoLoad)); });
    }
    return true;
}

bool SettingsXmlReader::ImportAdvisersXml(const kd::XmlNode& element, Changes& changes)
{
    CKdKernel* kernel = model_.app.GetKernel().get();
    if (kernel != nullptr) {
        // Appended before the listed advisers' own changes, so that advisers the file does not
        // name end at 0. After them it would wipe the values just read.
        changes.push_back([kernel] {
            for (const auto& adviser : kernel->GetAdvisers())
                adviser->SetAutoLoad(0);
        });
    }
    for (const kd::XmlNode& child : element.ChildElements("Adviser")) {
        // A plain pointer that the change below uses later, so the kernel's advisers must stay in
        // place until the list has run.
        CKdAdviser* adviser = nullptr;
        std::int32_t autoLoad = 0;
        const bool read = SettingsXmlValue::ForEachAttribute(child, [&](const std::string& name, const std::string& text) {
            // Other attributes are let through before the parse, so their text need not be a
            // number.
            if (name != "ID" && name != "AutoLoad")
                return true;
            const std::optional<std::int32_t> number = SettingsXmlValue::Number(text);
            if (!number)
                return false;
            if (name == "AutoLoad") {
                autoLoad = *number;
                return true;
            }
            // Ids are 32 bits written signed; the kernel compares them unsigned.
            const long id = static_cast<long>(static_cast<std::uint32_t>(*number));
            // With a 64-bit long, -1 in the file is looked up as 4294967295; with a 32-bit long
            // the id stays -1.
            adviser = kernel != nullptr ? kernel->FindAdviser(id, true) : nullptr;
            return adviser != nullptr;
        });
        if (!read || adviser == nullptr)
            return false;
        changes.push_back([adviser, autoLoad] { adviser->SetAutoLoad(autoLoad); });
    }
    return true;
}

// The element replaces all scheduled exports, so one without entries clears them. Entries of
// several databases may be mixed: each goes to its database's section and is numbered there from
// 0.
bool SettingsXmlReader::ImportAutoExportsXml(const kd::XmlNode& element, bool apply, Changes& changes)
{
    kd::SettingsStore& store = Store();
    // Has to be the first change, or it would delete the entries stored by those that follow. The
    // application's own list is emptied with the section.
    changes.push_back([this, &store] {
        store.DeleteSection(rs::kAutoExports);
        model_.app.GetAutoExports().clear();
    });
    // Databases in the order met, each with its number of entries.
    std::vector<std::pair<std::string, int>> counts;
    for (const kd::XmlNode& child : element.ChildElements("AutoExport")) {
        // Tested inside the loop, so an element without entries is accepted, and still clears the
        // section, when nothing is plugged in to read them.
        if (model_.autoExports == nullptr)
            return false;
        // A shared pointer because std::function needs closures that can be copied, which one
        // holding a unique_ptr cannot be.
        std::shared_ptr<const SettingsListXml::Entry> entry = model_.autoExports->LoadEntryXml(child, apply);
        if (entry == nullptr)
            return false;
        const std::string database = entry->GetDatabase();
        const std::optional<std::string> section = AutoExportSection(database);
        if (!section)
            return false;
        auto count = std::find_if(counts.begin(), counts.end(), [&](const auto& pair) { return pair.first == database; });
        if (count == counts.end())
            count = counts.insert(counts.end(), {database, 0});
        // Takes the number before counting on. Entries for a.db, b.db and a.db get the indexes 0,
        // 0 and 1, and the counts end as 2 for a.db and 1 for b.db.
        const int index = count->second++;
        changes.push_back([&store, entry, section = *section, index] { entry->SaveToRegistry(store, section, index); });
    }
    // Appended after the loop, when the totals are final, and copied because the vector is a
    // local. The section can be dereferenced untested: each name in the list has passed the same
    // check above.
    changes.push_back([&store, counts] {
        for (const auto& [database, count] : counts)
            store.SetNumber(*AutoExportSection(database), rs::kNumAutoExports, count);
    });
    return true;
}

// Serves the view filters and the export filters alike; the section tells them apart. The filters
// there are replaced, not added to, so an element without a Filter leaves an empty list.
bool SettingsXmlReader::ImportFiltersXml(const kd::XmlNode& element, const std::string& section, bool apply,
                                         Changes& changes)
{
    kd::SettingsStore& store = Store();
    changes.push_back([&store, section] { store.DeleteSection(section); });
    int count = 0;
    for (const kd::XmlNode& child : element.ChildElements("Filter")) {
        if (model_.filters == nullptr)
            return false;
        std::shared_ptr<const SettingsListXml::Entry> entry = model_.filters->LoadEntryXml(child, apply);
        if (entry == nullptr)
            return false;
        // The index is copied at this moment; a reference to count would give every entry the
        // final number.
        changes.push_back([&store, entry, section, index = count] { entry->SaveToRegistry(store, section, index); });
        ++count;
    }
    // Only the name of NumViewFilters is used, since both sections keep their count under that
    // name; writing through the setting itself could not choose the section.
    changes.push_back([&store, section, count] { store.SetNumber(section, rs::NumViewFilters.name, count); });
    return true;
}

bool SettingsXmlReader::ImportBookmarksXml(const kd::XmlNode& element, bool apply, Changes& changes)
{
    kd::SettingsStore& store = Store();
    // Clears the stored bookmarks and the application's list together, ahead of the changes that
    // store the new ones.
    changes.push_back([this, &store] {
        store.DeleteSection(rs::kBookmarks);
        model_.app.GetBookmarks().clear();
    });
    int count = 0;
    for (const kd::XmlNode& child : element.ChildElements("Bookmark")) {
        // Made anew for each element and shared with its change, which saves it after this loop
        // has moved on.
        auto bookmark = std::make_shared<CKdHistoryItem>();
        if (!bookmark->LoadFromXml(child, apply))
            return false;
        changes.push_back([&store, bookmark, index = count] { bookmark->SaveToRegistry(store, rs::kBookmarks, index); });
        ++count;
    }
    changes.push_back([&store, count] { rs::NumBookmarks.Write(store, count); });
    return true;
}

// These settings go to the kernel and not to the store. Enable and FileName are separate changes,
// so an attribute left out keeps its present value.
bool SettingsXmlReader::ImportCommonXml(const kd::XmlNode& element, Changes& changes)
{
    CKdKernel* kernel = model_.app.GetKernel().get();
    for (const kd::XmlNode& child : element.ChildElements("CommonDb")) {
        // Asked for each CommonDb, so a Common element without one is accepted even when there is
        // no kernel.
        if (kernel == nullptr)
            return false;
        const bool read = SettingsXmlValue::ForEachAttribute(child, [&](const std::string& name, const std::string& text) {
            if (name == "Enable") {
                const std::int32_t enable = SettingsXmlValue::Flag(text) ? 1 : 0;
                changes.push_back([kernel, enable] { kernel->SetCommonDbEnable(enable); });
            } else if (name == "FileName") {
                changes.push_back([kernel, text] { kernel->SetCommonDbFileName(text); });
            }
            return true;
        });
        if (!read)
            return false;
    }
    return true;
}
