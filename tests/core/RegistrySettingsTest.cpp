// Values whose stored form stands for something else: empty sound files and
// day parts left at 0.

#include <gtest/gtest.h>

#include "core/RegistrySettings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"

namespace rs = RegistrySettings;

namespace {

TEST(RegistrySettingsTest, EmptySoundMeansTheEventsFileInTheSoundsFolder)
{
    // Nothing is stored yet, so the two sounds read as empty and the folder is put in front of the
    // event's own file name.
    kd::MemorySettingsStore store;
    EXPECT_EQ(rs::AlertSoundFile(store, rs::kProgramsAlert, "/k/Sounds/"), "/k/Sounds/new_programs.wav");
    EXPECT_EQ(rs::AlertSoundFile(store, rs::kReminderAlert, "/k/Sounds/"), "/k/Sounds/reminder.wav");
    // A stored name comes back as it is; the folder argument plays no part in the result.
    store.SetString("Settings\\General", "AlertAdvicesSound", "/music/ding.wav");
    EXPECT_EQ(rs::AlertSoundFile(store, rs::kAdvicesAlert, "/k/Sounds/"), "/music/ding.wav");
}

TEST(RegistrySettingsTest, DayPartsAtZeroTakeTheirDefaultHours)
{
    // With nothing stored the parts fall back to minutes after midnight: 300 is 5:00, 1380 is
    // 23:00. Each finish equals the next start, and the night runs past midnight.
    kd::MemorySettingsStore store;
    const std::pair<rs::DayPart, std::int32_t> defaults[] = {
        {rs::kMorningStart, 300}, {rs::kMorningFinish, 720}, {rs::kDayStart, 720},    {rs::kDayFinish, 1080},
        {rs::kEveningStart, 1080}, {rs::kEveningFinish, 1380}, {rs::kNightStart, 1380}, {rs::kNightFinish, 300},
    };
    for (const auto& [part, minutes] : defaults)
        EXPECT_EQ(rs::DayPartMinutes(store, part), minutes) << part.value.name;
    // 19 * 60 + 30 is 1170, which replaces the default of 1080.
    store.SetNumber("Settings\\General", "EveningStart", 19 * 60 + 30);
    EXPECT_EQ(rs::DayPartMinutes(store, rs::kEveningStart), 1170);
}

TEST(RegistrySettingsTest, TextDefaultsAreWindows1251)
{
    kd::MemorySettingsStore store;
    // The Cyrillic default is compared in its Windows-1251 bytes, hence W.
    EXPECT_EQ(rs::CoverTitle.Read(store), kd::test::W("Моя фильмотека"));
    EXPECT_EQ(rs::Template.Read(store), "default.kdz");
}

} // namespace
