/*
 * Runs settings files through the import and compares the message shown, the busy states, the
 * order of the hook calls and the contents of the store. The import works in two passes, a check
 * that writes nothing and an apply that writes element by element, and the list doubles here make
 * one or the other fail. Processes are paused first and resumed last whatever the outcome; the
 * reload comes between them only when the apply has succeeded.
 */
#include "shell/SettingsImport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/BusyIndicator.h"
#include "tests/shell/SettingsSet.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::RecordingMessageBox;
using kd::test::SettingsSet;
using kd::test::W;

// Keeps the states in their order of arrival, so that a busy state that was ended, true then
// false, differs from one left on.
class RecordingBusy : public BusyIndicator {
public:
    void ShowBusy(bool on) override { states.push_back(on); }
    std::vector<bool> states;
};

// Scheduled exports whose reading throws.
class ThrowingListXml : public kd::test::FakeListXml {
public:
    ThrowingListXml() : FakeListXml("AutoExport", true) {}
    std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode&, bool) const override
    {
        // Throws whatever the apply flag says, so the first pass to reach a scheduled export
        // fails.
        throw std::runtime_error("broken record");
    }
};

// Scheduled exports that pass the check and are refused when applied, as a
// record would that the check does not see through.
class RefusedWhenAppliedListXml : public kd::test::FakeListXml {
public:
    RefusedWhenAppliedListXml() : FakeListXml("AutoExport", true) {}
    std::unique_ptr<Entry> LoadEntryXml(const kd::XmlNode& element, bool apply) const override
    {
        // The check gets a normal record from the base class; only the apply pass gets null, when
        // the elements before this one have already been written.
        return apply ? nullptr : FakeListXml::LoadEntryXml(element, apply);
    }
};

// Personal elements around one scheduled export: one before it, one after.
std::string AroundAScheduledExport()
{
    // MaxConnections 9 and AutoSaveDuration 33 show how far an import came, so the order of the
    // three elements must stay as it is.
    return "<?xml version=\"1.0\"?><Settings><Personal><Network MaxConnections=\"9\"/>"
           "<AutoExports><AutoExport Database=\"base.kdm\" Name=\"x\"/></AutoExports>"
           "<General AutoSaveDuration=\"33\"/></Personal></Settings>";
}

class SettingsImportTest : public ::testing::Test {
protected:
    // The hooks do nothing but add their names to one shared list, which lets a test check their
    // order as well as their presence.
    SettingsImportTest()
    {
        set_.app.SetBusyIndicator(&busy_);
        hooks_.pauseProcesses = [this] { calls_.push_back("pause"); };
        hooks_.resumeProcesses = [this] { calls_.push_back("resume"); };
        hooks_.reloadSettings = [this] { calls_.push_back("reload"); };
    }

    // The file's one message box.
    RecordingMessageBox::Shown Run(const std::string& fileText)
    {
        // Created before the import runs, so that it is there to receive the message.
        RecordingMessageBox box;
        SettingsImport(set_.model, hooks_).Run(folder_.Write("settings.xml", fileText));
        const std::vector<RecordingMessageBox::Shown> shown = box.Boxes();
        EXPECT_EQ(shown.size(), 1u);
        // The expectation above does not end the function on failure, and front() on an empty
        // vector is undefined, so an import without a message gives an empty record.
        return shown.empty() ? RecordingMessageBox::Shown {} : shown.front();
    }

    kd::test::TempFolder folder_ {"kadrum-settings-import"};
    kd::SecretProtector protector_ {folder_.Path() / "secret.key"};
    SettingsSet set_ {protector_};
    RecordingBusy busy_;
    SettingsImport::Hooks hooks_;
    const ThrowingListXml throwing_;
    std::vector<std::string> calls_;
};

TEST_F(SettingsImportTest, AnAcceptedFileIsWrittenAndEveryCachedSettingReloaded)
{
    const RecordingMessageBox::Shown shown = Run(
        "<?xml version=\"1.0\"?><Settings><Personal><Network MaxConnections=\"9\"/></Personal></Settings>");
    EXPECT_EQ(shown, (RecordingMessageBox::Shown {W("Настройки импортированы успешно!"), 64}));
    // Asked of the application and not of the store, so 9 also shows that the cached settings were
    // reloaded. The reload hook of this fixture only logs its name and cannot have done it.
    EXPECT_EQ(set_.app.GetMaxConnections(), 9);
    EXPECT_EQ(calls_, (std::vector<std::string> {"pause", "reload", "resume"}));
    EXPECT_EQ(busy_.states, (std::vector<bool> {true, false}));
}

TEST_F(SettingsImportTest, EachFailureHasItsMessageAndEndsTheBusyStateAndThePause)
{
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    };
    // Text that is not XML, a refusal and an exception each have their own message. The second and
    // last rows share one because both are refusals of a readable file.
    const Case cases[] = {
        {"not XML", "<Settings>", "Невозможно открыть файл! Возможно, формат данного файла на соответствует "
                                  "шаблону файла с установками."},
        {"no settings", "<?xml version=\"1.0\"?><Other/>",
         "Невозможно импортировать установки! Возможно, формат данного файла на соответствует шаблону файла с "
         "установками."},
        // The elements before it are not written either.
        {"a record that throws", AroundAScheduledExport(), "Во время импорта настроек произошла неизвестная ошибка!"},
        {"a channel entry without its id",
         kd::test::ReadText(KADRUM_FIXTURES_DIR "/settings/settings-channel-without-id.xml"),
         "Невозможно импортировать установки! Возможно, формат данного файла на соответствует шаблону файла с "
         "установками."},
    };
    // Set for all rows, but it takes effect only where the import reaches a scheduled export.
    set_.model.autoExports = &throwing_;
    for (const Case& c : cases) {
        calls_.clear();
        busy_.states.clear();
        // Taken anew for each row, as the rows share one set. For the record that throws, an equal
        // dump afterwards shows that the MaxConnections of 9 standing before it was not written.
        const std::string before = set_.Dump();
        const std::string database = set_.database.GetXml({});
        EXPECT_EQ(Run(c.file), (RecordingMessageBox::Shown {W(c.message), 16})) << c.what;
        EXPECT_EQ(set_.database.GetXml({}), database) << c.what;
        EXPECT_EQ(calls_, (std::vector<std::string> {"pause", "resume"})) << c.what;
        EXPECT_EQ(busy_.states, (std::vector<bool> {true, false})) << c.what;
        EXPECT_EQ(set_.Dump(), before) << c.what;
    }
}

TEST_F(SettingsImportTest, AFailedApplyPassKeepsWhatItWroteBeforeTheFailureOnly)
{
    const RefusedWhenAppliedListXml refused;
    set_.model.autoExports = &refused;
    // Applying the record would put "x" under this very name, so "kept" shows that its section was
    // neither cleared nor rewritten.
    set_.store.SetString("AutoExports\\base.kdm", "Entry000Name", "kept");
    const RecordingMessageBox::Shown shown = Run(AroundAScheduledExport());
    EXPECT_EQ(shown, (RecordingMessageBox::Shown {W("Во время импорта установок произошла неизвестная ошибка!"), 16}));
    // The element before the failing one stays written: nothing is rolled back.
    EXPECT_EQ(set_.store.GetNumber("Settings\\Connections", "MaxConnections", 0), 9);
    // The failing element wrote nothing, nothing after it was written, and
    // the cached settings were not reloaded.
    EXPECT_EQ(set_.store.GetString("AutoExports\\base.kdm", "Entry000Name", "none"), "kept");
    // Getting the given default of -1 back means the value is absent; 33 would mean that the
    // import went on after the failure.
    EXPECT_EQ(set_.store.GetNumber("Settings\\General", "AutoSaveDuration", -1), -1);
    EXPECT_NE(set_.app.GetMaxConnections(), 9);
    EXPECT_EQ(calls_, (std::vector<std::string> {"pause", "resume"}));
    EXPECT_EQ(busy_.states, (std::vector<bool> {true, false}));
}

TEST_F(SettingsImportTest, AMissingFileCannotBeOpened)
{
    RecordingMessageBox box;
    EXPECT_FALSE(SettingsImport(set_.model, hooks_).Run(folder_.Path() / "none.xml"));
    ASSERT_EQ(box.Boxes().size(), 1u);
    const std::string notOpened = W("Невозможно открыть файл!");
    // Only the opening words are compared, which leaves the rest of the message free.
    EXPECT_EQ(box.Boxes()[0].text.substr(0, notOpened.size()), notOpened);
    // The pause comes before the file is opened, so even a missing file must end in a resume.
    EXPECT_EQ(calls_, (std::vector<std::string> {"pause", "resume"}));
}

} // namespace
