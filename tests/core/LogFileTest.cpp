/*
 * Checks how log lines are written and how the time stamp in front of them is formed. WriteLogLine
 * adds the final line feed and keeps any leading one.
 */
#include "core/LogFile.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileContent.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(LogFileTest, WriteLogLineEndsTheLineWithALineFeed)
{
    const kd::test::FilePointer file = kd::test::TempStream();
    ASSERT_TRUE(file);
    WriteLogLine(file.get(), W("\n01.02.2024 03:04:05 => Запускаем модуль Тест."));
    WriteLogLine(file.get(), W("Выход: готово"));
    EXPECT_EQ(kd::test::ReadStream(file.get()), W("\n01.02.2024 03:04:05 => Запускаем модуль Тест.\nВыход: готово\n"));
    // Without a log file the line is dropped silently.
    WriteLogLine(nullptr, "ignored");
}

TEST(LogFileTest, LineStartIsInLocalTime)
{
    // Set before formatting, as the result depends on the local time zone.
    const kd::test::ScopedZone zone("Europe/Moscow");
    // 2024-03-05 21:08:09 UTC is 6 March, 00:08:09 in Moscow.
    const std::time_t utc = kd::test::DayOf(2024, 3, 5) + 21 * 3600 + 8 * 60 + 9;
    // Moscow is three hours ahead, which moves the date to the next day.
    EXPECT_EQ(FormatLogLineStart(utc), "\n06.03.2024 00:08:09 => ");
}

} // namespace
