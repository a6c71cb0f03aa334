// The first start's seeding of the program folder from the installed data:
// sub-folders made, missing files copied whole with their permissions, the
// user's files never replaced while the help follows the installed pages, a
// second run changing nothing, a file where a folder must be refused with its
// path, and the shipped design read by the application from a seeded folder.

#include "shell/ProgramFolderSeeder.h"

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/DesignFiles.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace fs = std::filesystem;

namespace {

using kd::test::ReadText;
using kd::test::U;
using kd::test::WriteFile;

// Every file below the folder with its content, by relative path.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        files[entry.path().lexically_relative(folder).string()] = ReadText(entry.path());
    }
    return files;
}

class ProgramFolderSeederTest : public ::testing::Test {
protected:
    ProgramFolderSeederTest()
    {
        WriteFile(installed_ / "Kadrum.krn", "kernel");
        WriteFile(installed_ / "Libs/loader.dll", "module");
        fs::permissions(installed_ / "Libs/loader.dll", fs::perms(0755));
        WriteFile(installed_ / "Libs/Installed.txt", "loader.dll\n");
        WriteFile(installed_ / "Databases/Demo.kdm", "demo");
        WriteFile(installed_ / "Design/Default/page.htm", "page");
        WriteFile(installed_ / "Help/about.htm", "about");
    }

    kd::test::TempFolder folder_;
    const fs::path installed_ = folder_.Path() / "installed";
    const fs::path home_ = folder_.Path() / "home" / "Kadrum";
    std::string error_;
};

TEST_F(ProgramFolderSeederTest, SeedsAMissingProgramFolder)
{
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    for (const char* name : {"Libs", "Cache", "Cache/incoming", "Sites", "Sounds", "Databases", "Incoming",
                             "Catalogues", "Design", "Export", "Images", "Print", "Covers"})
        EXPECT_TRUE(fs::is_directory(home_ / name)) << name;
    // Exactly the installed files: no temporary copies are left beside them.
    EXPECT_EQ(Files(home_), Files(installed_));
    EXPECT_NE(fs::status(home_ / "Libs/loader.dll").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(fs::status(home_ / "Databases/Demo.kdm").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(ProgramFolderSeederTest, KeepsTheUsersFilesAndAddsOnlyWhatIsMissing)
{
    WriteFile(home_ / "Databases/Demo.kdm", "the user's database");
    WriteFile(home_ / "Kadrum.krn", "an updated kernel");
    WriteFile(home_ / "Databases/Mine.kdm", "another one");
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    const auto seeded = Files(home_);
    EXPECT_EQ(seeded.at("Databases/Demo.kdm"), "the user's database");
    EXPECT_EQ(seeded.at("Kadrum.krn"), "an updated kernel");
    EXPECT_EQ(seeded.at("Databases/Mine.kdm"), "another one");
    EXPECT_EQ(seeded.at("Help/about.htm"), "about");

    // Again: nothing changes; a file lost since comes back.
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    EXPECT_EQ(Files(home_), seeded);
    fs::remove(home_ / "Libs/loader.dll");
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    EXPECT_EQ(Files(home_), seeded);
}

TEST_F(ProgramFolderSeederTest, TheHelpFollowsTheInstalledPages)
{
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    WriteFile(home_ / "Design/Default/page.htm", "the user's page");
    // A newer program brings a changed page and a new one.
    WriteFile(installed_ / "Help/about.htm", "about, revised");
    WriteFile(installed_ / "Help/search.htm", "search");
    ASSERT_TRUE(ProgramFolderSeeder::Seed(installed_, home_, error_)) << U(error_);
    const auto seeded = Files(home_);
    EXPECT_EQ(seeded.at("Help/about.htm"), "about, revised");
    EXPECT_EQ(seeded.at("Help/search.htm"), "search");
    EXPECT_EQ(seeded.at("Design/Default/page.htm"), "the user's page");
}

TEST_F(ProgramFolderSeederTest, AFileWhereAFolderMustBeIsRefused)
{
    struct Case {
        const char* file; // below the program folder's parent
        const char* named;
    };
    const Case cases[] = {
        {"Kadrum", "home/Kadrum"},                             // the program folder itself
        {"Kadrum/Cache", "home/Kadrum/Cache"},                 // one of its sub-folders
        {"Kadrum/Design/Default", "home/Kadrum/Design/Default"}, // a folder of the installed data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(folder_.Path() / "home");
        WriteFile(folder_.Path() / "home" / c.file, "in the way");
        EXPECT_FALSE(ProgramFolderSeeder::Seed(installed_, home_, error_));
        EXPECT_NE(U(error_).find((folder_.Path() / c.named).string()), std::string::npos) << U(error_);
    }

    // A file above the program folder: the system's reason, in Russian.
    fs::remove_all(folder_.Path() / "home");
    WriteFile(folder_.Path() / "home", "in the way");
    EXPECT_FALSE(ProgramFolderSeeder::Seed(installed_, home_, error_));
    EXPECT_EQ(U(error_), "Не удалось создать папку " + home_.string() + " (часть пути не является папкой)");
    fs::remove(folder_.Path() / "home");

    EXPECT_FALSE(ProgramFolderSeeder::Seed(folder_.Path() / "none", home_, error_));
    EXPECT_NE(U(error_).find("none"), std::string::npos) << U(error_);
}

TEST_F(ProgramFolderSeederTest, TheShippedDesignServesTheSeededFolder)
{
    const fs::path shipped = folder_.Path() / "shipped";
    fs::create_directories(shipped);
    fs::copy(fs::path(KADRUM_SOURCE_DIR) / "data/Design", shipped / "Design", fs::copy_options::recursive);
    ASSERT_TRUE(ProgramFolderSeeder::Seed(shipped, home_, error_)) << U(error_);

    kd::MemorySettingsStore store;
    CKdApp app(store, home_);
    app.LoadSettings();
    std::string theme;
    ASSERT_TRUE(app.LoadDesignTemplate(theme));
    EXPECT_EQ(theme, CKdApp::kDefaultTheme);
    EXPECT_TRUE(fs::is_directory(kd::Cp1251ToUtf8(app.GetDataFolder(CKdApp::kChosenDesign))));
    const std::optional<std::string> page = FindDesignFile("dlg_filters_empty.htm", app.GetHtmlFolders());
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find(kd::test::W("Выберите фильтр")), std::string::npos) << U(*page);
}

TEST_F(ProgramFolderSeederTest, TheInstalledDataIsWhereTheEnvironmentSays)
{
    {
        kd::test::ScopedEnvironment given("KADRUM_DATA_DIR", installed_.c_str());
        EXPECT_EQ(ProgramFolderSeeder::InstalledDataFolder(), installed_);
    }
    // An empty variable counts as unset: the search beside the program
    // finds an existing folder or none.
    kd::test::ScopedEnvironment empty("KADRUM_DATA_DIR", "");
    const fs::path found = ProgramFolderSeeder::InstalledDataFolder();
    EXPECT_TRUE(found.empty() || fs::is_directory(found)) << found;
}

} // namespace
