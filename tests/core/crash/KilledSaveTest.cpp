// A child process saves the benchmark-size database and the settings store
// over and over and is killed with SIGKILL at random moments. After every
// kill both files must open whole, each the last one saved or the one being
// saved, and nothing may be left that the next start would take for them.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/DatabaseFile.h"
#include "platform/settings/FileSettingsStore.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 50;
// Kill moments are drawn up to this many microseconds after the child
// starts: about two saves of the database in the normal build.
constexpr int kLatestKillMicroseconds = 300000;
constexpr const char* kSection = "Crash";
constexpr const char* kGenerationName = "Generation";

// The seed of the kill moments: KADRUM_KILL_SEED repeats a run.
unsigned KillSeed()
{
    const char* text = std::getenv("KADRUM_KILL_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20240311u;
}

class KilledSaveTest : public ::testing::Test {
protected:
    KilledSaveTest()
    {
        kd::test::GeneratedShape shape;
        shape.channels = 200;
        shape.days = 14;
        shape.perDay = 30; // 84 000 programmes
        shape.firstDay = first_;
        shape.films = 8000;
        shape.reviewed = 2000;
        shape.queued = 200;
        GenerateDatabase(base_, shape);
    }

    // Saves generation after generation, each time the database and then
    // the settings, and reports each pair saved through the pipe. Never
    // returns.
    [[noreturn]] void SaveForever(int generation, int report)
    {
        try {
            kd::FileSettingsStore store(settings_);
            for (;; ++generation) {
                DatabaseFile().Save(database_, base_, {generation, 0, 0});
                store.SetNumber(kSection, kGenerationName, generation);
                if (!store.Flush())
                    _exit(3);
                if (::write(report, &generation, sizeof generation) != sizeof generation)
                    _exit(4);
            }
        } catch (const std::exception&) {
            _exit(5);
        }
    }

    // The generation of the database file; -1 when it does not open whole.
    int DatabaseGeneration() const
    {
        try {
            DatabaseFile::Times times;
            const std::unique_ptr<CKdBase> read = DatabaseFile().Load(database_, times);
            return read->Topics().size() == base_.Topics().size() ? static_cast<int>(times.nextDownload) : -1;
        } catch (const std::exception&) {
            return -1;
        }
    }

    // The generation of the settings file; -1 when it does not read.
    int SettingsGeneration() const
    {
        const kd::FileSettingsStore store(settings_);
        return store.LoadError().empty() ? store.GetNumber(kSection, kGenerationName, -1) : -1;
    }

    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t first_ = kd::test::DayOf(2024, 3, 11);
    kd::test::FixedClock clock_{kd::test::At(first_, 12, 0)};
    kd::test::TempFolder folder_{"kadrum-killed-save"};
    const fs::path database_ = folder_.Path() / "Demo.kdm";
    const fs::path settings_ = folder_.Path() / "Kadrum.conf";
    CKdBase base_;
};

TEST_F(KilledSaveTest, EveryKillLeavesTheOldOrTheNewFileWhole)
{
    DatabaseFile().Save(database_, base_, {0, 0, 0});
    {
        kd::FileSettingsStore store(settings_);
        store.SetNumber(kSection, kGenerationName, 0);
        ASSERT_TRUE(store.Flush()) << store.FlushError();
    }
    // What a killed save leaves: its temporary file beside the file, named
    // after it plus a dot and eight random letters or digits.
    const std::regex leftover(R"((Demo\.kdm|Kadrum\.conf)\.[A-Za-z0-9]{8})");

    const unsigned seed = KillSeed();
    std::printf("kill moments from seed %u (KADRUM_KILL_SEED repeats them)\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, kLatestKillMicroseconds);
    // The generations found after the last kill; the settings may lag the
    // database by the save that was killed between the two.
    int generation = 0;
    int settingsGeneration = 0;
    int newer = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(generation + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        const int delay = moment(random);
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped by itself: " << status;
        int reported = generation;
        for (int value = 0; ::read(pipeEnds[0], &value, sizeof value) == sizeof value;)
            reported = value;
        ::close(pipeEnds[0]);

        const int database = DatabaseGeneration();
        const int settings = SettingsGeneration();
        std::printf("kill %d after %d us: %d saved, database %d, settings %d\n", kill, delay, reported - generation,
                    database, settings);
        EXPECT_TRUE(database == reported || database == reported + 1) << "database " << database;
        const int settingsBefore = reported > generation ? reported : settingsGeneration;
        EXPECT_TRUE(settings == settingsBefore || settings == reported + 1) << "settings " << settings;
        EXPECT_LE(settings, database);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            const fs::path& file = entry.path();
            if (file == database_ || file == settings_)
                continue;
            const std::string name = file.filename().string();
            EXPECT_TRUE(std::regex_match(name, leftover)) << "unexpected file " << name;
            EXPECT_NE(file.extension(), database_.extension()) << name;
        }
        if (database > generation)
            ++newer;
        if (HasFailure())
            return;
        generation = database;
        settingsGeneration = settings;
    }
    std::size_t leftovers = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
        leftovers += entry.path() != database_ && entry.path() != settings_;
    std::printf("%d kills, %d found the database one save further, %zu temporary files left\n", kKills, newer,
                leftovers);
}

} // namespace
