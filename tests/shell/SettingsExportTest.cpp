/*
 * Checks how the settings are written to a file, both through Run, which asks for a path when it
 * gets none, and through WriteFile, which does the writing alone. The expected text comes from
 * SettingsSet over the same model, so the format is not repeated here. After success and failure
 * alike the tests look for temporary files beside the target and check that whatever stood there
 * before is intact or properly replaced.
 */
#include "shell/SettingsExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/SettingsSet.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// The order of the members matters: the key file lies in the folder, and the set is built on the
// protector.
class SettingsExportTest : public ::testing::Test {
protected:
    kd::test::TempFolder folder_ {"kadrum-settings-export"};
    kd::SecretProtector protector_ {folder_.Path() / "secret.key"};
    kd::test::SettingsSet set_ {protector_};
};

TEST_F(SettingsExportTest, AnEmptyPathAsksForOneAndWritesNothing)
{
    kd::test::RecordingMessageBox box;
    EXPECT_FALSE(SettingsExport(set_.model).Run({}, {}));
    const std::vector<kd::test::RecordingMessageBox::Shown> expected {
        {W("Необходимо указать полный путь к файлу!"), 48}};
    EXPECT_EQ(box.Boxes(), expected);
    EXPECT_FALSE(set_.app.IsBusy());
}

TEST_F(SettingsExportTest, TheFileReplacesAnEarlierOne)
{
    const std::filesystem::path file = folder_.Write("settings.xml", "old");
    EXPECT_TRUE(SettingsExport(set_.model).Run(file, {}));
    EXPECT_EQ(kd::test::ReadText(file), set_.Export());
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "settings.xml.part"));
}

TEST_F(SettingsExportTest, LinksPlantedBesideOrInPlaceOfTheFileAreNotFollowed)
{
    const std::filesystem::path victim = folder_.Write("victim", "untouched");
    const std::filesystem::path file = folder_.Path() / "settings.xml";
    for (const char* planted : {"settings.xml.part", "settings.xml"}) {
        SCOPED_TRACE(planted);
        // The first pass leaves a real settings.xml, which must go before the second pass can
        // plant a link under that name. Removing an absent file does no harm.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(victim, folder_.Path() / planted);
        EXPECT_TRUE(SettingsExport(set_.model).WriteFile(file, {}));
        EXPECT_EQ(kd::test::ReadText(victim), "untouched");
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(kd::test::ReadText(file), set_.Export());
        // Clears the planted link if it is still there, so the scan after the loop finds only what
        // the exporter itself left.
        std::filesystem::remove(folder_.Path() / "settings.xml.part");
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.xml.")) << "left behind: " << entry.path();
}

TEST_F(SettingsExportTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    const SettingsExport exporter(set_.model);
    EXPECT_FALSE(exporter.WriteFile(folder_.Path() / "missing" / "settings.xml", {}));

    // A folder in the file's place cannot be replaced.
    const std::filesystem::path taken = folder_.Path() / "taken.xml";
    std::filesystem::create_directory(taken);
    // With a file inside, the folder cannot be removed as an empty one either.
    folder_.Write("taken.xml/keep", "x");
    EXPECT_FALSE(exporter.WriteFile(taken, {}));
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "taken.xml.part"));
}

} // namespace
