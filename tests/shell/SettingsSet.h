/*
 * Builds a repeatable settings state in memory, on which the XML export and import can run.
 * SettingsSet owns the store, the application, the database and the record doubles, and its model
 * hands them to the exporter and the reader. The constructor installs the kernel and loads the
 * settings; Populate() writes raw values to the store, reloads the application and then changes
 * the kernel and the database directly. Dump() turns the store into text, so that the states
 * before and after an import can be compared.
 */
#pragma once
// A whole set of settings for the settings file's tests: a store, the
// application over it with a kernel of two experts and two advisers, an
// open database, and stand-ins for the scheduled-export and filter records.
// Populate() fills every part with values other than the defaults.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdAdviser.h"
#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "platform/protect/SecretProtector.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"
#include "shell/CKdApp.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsListXml.h"
#include "shell/SettingsXmlModel.h"
#include "shell/SettingsXmlReader.h"
#include "tests/support/TestText.h"
#include "views/logic/CKdHistoryItem.h"

namespace kd::test {

// An expert whose id and title the test chooses.
class NamedExpert : public CKdExpert {
public:
    NamedExpert(std::uint32_t id, std::string title) : id_(id), title_(std::move(title)) {}
    std::uint32_t GetId() const override { return id_; }
    std::string GetTitle() const override { return title_; }

private:
    std::uint32_t id_;
    std::string title_;
};

// Records of a numbered list kept as "Entry%03dName" (and, for scheduled
// exports, the database in the element). Its element has two lines; the name
// "bad" is refused.
class FakeListXml : public SettingsListXml {
public:
    // withDatabase decides only whether the written element carries a Database attribute. Loading
    // takes the attribute when it is there, whatever this flag says.
    FakeListXml(std::string element, bool withDatabase) : element_(std::move(element)), withDatabase_(withDatabase) {}

    // Pads the index to three digits, so 1 gives Entry001Name. Reading and saving both go through
    // here and so agree on the name; Populate() spells the same names out and must follow any
    // change.
    static std::string ValueName(int index) { return kd::Format("Entry%03dName", index); }

    std::string GetEntryXml(const kd::SettingsStore& store, const std::string& section, int index,
                            const std::string& database) const override
    {
        std::string xml = "<" + element_;
        if (withDatabase_)
            xml += " Database=\"" + database + "\"";
        // The name is read straight from the store, and an absent entry gives an empty Name
        // attribute, not an error.
        return xml + " Name=\"" + store.GetString(section, ValueName(index), "") + "\">\n  <Part/>\n</" + element_ +
               ">";
    }

    // Gives null for a missing name or for "bad", while an empty name is accepted. The apply flag
    // is ignored, so the check and the apply pass judge a record alike. Nothing is stored here;
    // that is left to the record's SaveToRegistry.
    std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode& element, bool) const override
    {
        const std::optional<std::string> name = element.Attribute("Name");
        if (!name || *name == "bad")
            return nullptr;
        // A filter has no Database attribute, so its record gets an empty database.
        return std::make_unique<Record>(element.Attribute("Database").value_or(""), *name);
    }

private:
    // Holds what was read from the element until it is saved. Only the name is written; the
    // database is offered through GetDatabase() and is not stored as a value, since section and
    // index come from the caller.
    class Record : public Entry {
    public:
        Record(std::string database, std::string name) : database_(std::move(database)), name_(std::move(name)) {}
        std::string GetDatabase() const override { return database_; }
        void SaveToRegistry(kd::SettingsStore& store, const std::string& section, int index) const override
        {
            store.SetString(section, ValueName(index), name_);
        }

    private:
        std::string database_;
        std::string name_;
    };

    std::string element_;
    bool withDatabase_;
};

inline constexpr std::uint32_t kTestExpert = 0x54455354;  // "TEST"
inline constexpr std::uint32_t kXmlsExpert = 0x584D4C53;  // "XMLS"
inline constexpr const char* kProgramFolder = "/kadrum-golden";
// A password in its protected shape; the file carries it unchanged.
inline constexpr const char* kProtectedPassword = "AQBPDPPGJosQGbeWIF8RUIWUAkTEOslSROadLV6rVfP=";

// Must not be copied: the model holds pointers to this object's database and lists, and a copy's
// model would go on using those of the original. A test may point model.autoExports at another
// double to make an import fail.
class SettingsSet {
public:
    explicit SettingsSet(const kd::SecretProtector& protector) : model {app, protector, &database, &autoExports, &filters}
    {
        auto kernel = std::make_shared<CKdKernel>();
        kernel->GetCategories().push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Фильмы"), "", ""));
        kernel->GetCategories().push_back(std::make_unique<CKdCategory>(2, W("Спорт"), W("Спорт"), "", ""));
        kernel->GetChannels().push_back(
            std::make_unique<CKdChannel>(1, 1, W("Первый"), std::vector<std::uint16_t>{}, 0, 0));
        // Populate() picks experts 0 and 2 and adviser 1 by position, so new ones belong at the
        // end of these lists.
        kernel->GetExperts().push_back(std::make_shared<NamedExpert>(kTestExpert, W("Тест & Ко")));
        kernel->GetExperts().push_back(std::make_shared<NamedExpert>(0, W("Без кода")));
        kernel->GetExperts().push_back(std::make_shared<NamedExpert>(kXmlsExpert, W("Программы XML")));
        kernel->GetAdvisers().push_back(std::make_unique<CKdAdviser>(7, "", "", "", W("Советник"), ""));
        kernel->GetAdvisers().push_back(std::make_unique<CKdAdviser>(12, "", "", "", W("Критик"), ""));
        app.SetKernel(std::move(kernel));
        // As at start-up.
        app.LoadSettings();
    }

    // Dereferences without a check, relying on the constructor having installed a kernel. The set
    // may be const and the kernel can still be changed through it.
    CKdKernel& Kernel() const { return *app.GetKernel(); }

    void Populate()
    {
        // Numbers and texts are stored as different kinds of value, and DumpSection() relies on
        // telling them apart.
        auto number = [this](const char* section, const char* name, std::int32_t value) {
            store.SetNumber(section, name, value);
        };
        auto text = [this](const char* section, const char* name, const std::string& value) {
            store.SetString(section, name, value);
        };
        const char* general = "Settings\\General";
        number(general, "AutoStartApp", 0);
        number(general, "ShowStartup", 0);
        number(general, "HideOnExit", 0);
        number(general, "AutoSave", 0);
        number(general, "AutoSaveDuration", 45);
        number(general, "RemindAtMorning", 0);
        number(general, "RemindMinutes", 15);
        number(general, "AlertAllBlink", 0);
        number(general, "AlertPrograms", 0);
        text(general, "AlertProgramsSound", W("/звуки/новые.wav"));
        number(general, "AlertChannels", 0);
        // The ampersand and the quotes have to be escaped in XML. The proxy server, the common
        // database and the keyword below carry such characters too, so a lost escape shows in
        // texts from the store, the kernel and the database.
        text(general, "AlertTopicsSound", W("/звуки/звонок & \"гонг\".wav"));
        number(general, "AlertTopicsBeep", 1);

        const char* connections = "Settings\\Connections";
        number(connections, "AutoStartThreads", 0);
        number(connections, "FastLoadMode", 1);
        number(connections, "MaxConnections", 6);
        number(connections, "DurationPrograms", 90);
        number(connections, "DurationExperts", 720);
        number(connections, "DurationTryAgain", 15);
        number(connections, "ConnectionType", 3);
        // Sets the five lowest bits and leaves the higher ones clear, so the value is neither
        // empty nor full.
        number(connections, "DayRanges", 0x1F);
        number(connections, "TimeRanges", 1);
        number(connections, "TimeRange1", 1);
        number(connections, "TimeRange1Start", 480);
        number(connections, "TimeRange1Finish", 1320);
        // Range 2 gets no values between ranges 1 and 3, so the ranges in use are not consecutive
        // and a reader cannot simply count them.
        number(connections, "TimeRange3", 1);
        number(connections, "TimeRange3Start", 30);
        number(connections, "TimeRange3Finish", 1440);
        number(connections, "ProxyEnable", 1);
        text(connections, "ProxyServer", W("прокси.local&<1>"));
        number(connections, "ProxyPort", 3128);
        number(connections, "ProxyAuthenticate", 1);
        text(connections, "ProxyUser", W("Пётр"));
        // Written directly and not through ProxyPassword::Write, because the text is already in
        // protected form; being fixed, it is also the same in every run.
        text(connections, "ProxyPass", kProtectedPassword);

        text("Views\\General", "Template", "night.kdz");
        number("Views\\General", "ViewStyle", 1);
        number("Views\\General", "MainToolBarOn", 0);
        const char* grid = "Views\\DataGrid";
        number(grid, "FullWeekInGrid", 1);
        number(grid, "ChannelsByTitle", 1);
        number(grid, "RangeNowBefore", 20);
        number(grid, "RangeNowAfter", 90);
        number(grid, "RangeNowUpdate", 0);
        // Three different bytes, so a change in their order would show. The equal bytes of the
        // next colour would hide it.
        number(grid, "ColorNowText", 0x102030);
        number(grid, "ColorCatalogueBody", 0xEEEEEE);

        // Each database has a section of its own, numbered from 0. The counts are written by hand
        // here and must match the entries: 2 for base.kdm and 1 for Archive.kdm.
        text("AutoExports\\base.kdm", "Entry000Name", "daily");
        text("AutoExports\\base.kdm", "Entry001Name", "weekly");
        number("AutoExports\\base.kdm", "NumAutoExports", 2);
        text("AutoExports\\Archive.kdm", "Entry000Name", "jtv");
        number("AutoExports\\Archive.kdm", "NumAutoExports", 1);
        text("Filters\\View", "Entry000Name", "films");
        number("Filters\\View", "NumFilters", 1);
        // View and export filters are separate lists under the same value names, with 1 and 2
        // entries, so mixing them up changes the result.
        text("Filters\\Export", "Entry000Name", "print");
        text("Filters\\Export", "Entry001Name", "site");
        number("Filters\\Export", "NumFilters", 2);

        // The first bookmark has a text, two names, two numbers and the movie 77. The second
        // leaves the text and both lists empty and has -1 for the movie, which covers the empty
        // forms.
        CKdHistoryItem(2, 1, W("Тарковский"), {W("Режиссёры"), W("Т")}, {4, 19}, 1, 77, -1)
            .SaveToRegistry(store, "Bookmarks", 0);
        CKdHistoryItem(3, 0, "", {}, {}, 0, -1, 5).SaveToRegistry(store, "Bookmarks", 1);
        number("Bookmarks", "NumBookmarks", 2);

        // The values above went into the store past the application, whose cached settings would
        // otherwise still be those loaded by the constructor.
        app.LoadSettings();

        // These changes are made in memory and come after the reload, so that nothing later in
        // this method can reset them.
        CKdKernel& kernel = Kernel();
        kernel.GetExperts()[0]->SetAutoLoad(5);
        kernel.GetExperts()[2]->SetAutoLoad(0);
        kernel.GetAdvisers()[1]->SetAutoLoad(0);
        kernel.GetCategories()[0]->SetSelected(true);
        kernel.SetCommonDbEnable(0);
        kernel.SetCommonDbFileName(W("/общая/база & <копия>.kdm"));

        database.SetAutoCleanArchive(true);
        database.SetArchiveSize(4);
        database.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый канал"), 60, true, 2));
        database.Festivals().push_back(5);
        database.Keywords().push_back(W("кино & <вино>"));
    }

    // Gives the text without writing a file, so tests can compare it with what the exporter has
    // put on disk.
    std::string Export(const SettingsFileParts& parts = {}) const { return SettingsExport(model).FileText(parts); }

    // Loads the file's bytes and runs one pass of the import.
    bool Import(const std::string& file, bool apply)
    {
        // False means either that the text could not be loaded or that the reader refused it. The
        // reader is called directly, without the hooks and the message box of SettingsImport, and
        // the caller runs the check and the apply pass itself.
        kd::XmlDocument document;
        if (!document.LoadText(file, kd::XmlTextEncoding::Declared))
            return false;
        return SettingsXmlReader(model).ImportSettingsXml(document, apply);
    }

    // Every value of the store, one "section\name=value" line each.
    std::string Dump() const
    {
        std::string out;
        DumpSection("", out);
        return out;
    }

    // Members are built in this order: the application needs the store, and the model, which
    // refers to the members above it, has to come after them.
    kd::MemorySettingsStore store;
    CKdApp app {store, kProgramFolder};
    CKdBase database;
    FakeListXml autoExports {"AutoExport", true};
    FakeListXml filters {"Filter", false};
    SettingsXmlModel model;

private:
    // Writes a section's own values first and then goes down into its children, so the whole tree
    // is covered from the empty root name.
    void DumpSection(const std::string& section, std::string& out) const
    {
        for (const std::string& name : store.EnumerateValues(section)) {
            // Serves as a default that no stored text here equals. If it comes back, the value is
            // not a text and is read as a number: a MaxConnections of 6 gives the line
            // Settings\Connections\MaxConnections=6.
            const std::string missing = "\x01";
            const std::string text = store.GetString(section, name, missing);
            out += section + "\\" + name + "=" +
                   (text != missing ? text : std::to_string(store.GetNumber(section, name, 0))) + "\n";
        }
        // A child of the root is taken by its bare name, so paths do not start with a backslash;
        // deeper ones are joined, as in Views\DataGrid.
        for (const std::string& child : store.EnumerateSections(section))
            DumpSection(section.empty() ? child : section + "\\" + child, out);
    }
};

} // namespace kd::test
