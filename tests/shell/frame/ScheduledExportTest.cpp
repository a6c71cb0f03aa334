// The running program's scheduled exports: a due entry of the open database
// is written in the background at the start-up check and its last attempt
// is stored under it; an entry that is not due is left alone.

#include <filesystem>

#include <gtest/gtest.h>

#include <wx/utils.h>

#include "printing/CKdAutoExport.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FileContent.h"

namespace {

using kd::test::ShellFixture;

class ScheduledExportTest : public ShellFixture {
protected:
    static constexpr const char* kSection = "AutoExports\\Demo.kdm";

    CKdAutoExport Daily(int hour, const std::string& output) const
    {
        CKdAutoExport entry;
        entry.SetTopicality(CKdAutoExport::kDaily);
        entry.SetTime(hour * 60);
        entry.SetRange(CKdAutoExport::kThisWeek);
        entry.SetTemplate(InFolder("Export/text.xsl"));
        entry.SetMode(1);
        entry.SetFileName(kd::Utf8ToCp1251((temp_.Path() / output).string()));
        entry.SetLastAttempt(AddDays(FixtureNow(), -1));
        return entry;
    }
};

TEST_F(ScheduledExportTest, ADueExportIsWrittenInTheBackgroundAndStamped)
{
    // At Wednesday noon 06:00 has passed since the last run; yesterday's
    // 18:00 run was done.
    Daily(6, "due.txt").SaveToRegistry(settings_, kSection, 0);
    CKdAutoExport done = Daily(18, "later.txt");
    done.SetLastAttempt(FixtureNow() - 60);
    done.SaveToRegistry(settings_, kSection, 1);
    settings_.SetNumber(kSection, "NumAutoExports", 2);

    ASSERT_TRUE(Start(DemoDatabase()));
    ASSERT_TRUE(WaitFor(temp_.Path() / "due.txt"));
    EXPECT_TRUE(kd::Cp1251ToUtf8(kd::test::ReadText(temp_.Path() / "due.txt"))
                    .starts_with("Программа телепередач с 11.03.2024 по 17.03.2024"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "later.txt"));
    EXPECT_EQ(settings_.GetNumber(kSection, "Export000LastAttempt", 0), FixtureNow());
    EXPECT_EQ(settings_.GetNumber(kSection, "Export001LastAttempt", 0), FixtureNow() - 60);
    ASSERT_EQ(shell_->GetApp().GetAutoExports().size(), 2u);
    EXPECT_EQ(shell_->GetApp().GetAutoExports()[0]->GetLastAttempt(), FixtureNow());
    EXPECT_EQ(shell_->GetProcesses().GetAutoExportJob(), nullptr) << "the job is done";
}

} // namespace
