/*
 * Tests the decision made from the chosen option, the typed path and the kernel's path of the
 * common database. The verdict says whether to go on, to ask before overwriting or to demand a
 * path; the other fields say which file is meant, whether it is opened, and whether it is the
 * common one. Existence is asked through a function given to the constructor, so a set of names
 * stands in for the disk.
 */
#include "options/logic/DatabaseFileChoice.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "options/logic/CreateWizardContext.h"

namespace {

using Verdict = DatabaseFileChoice::Verdict;

TEST(DatabaseFileChoiceTest, NextDecidesThePathWhetherToOpenAndTheCommonDatabaseSwitch)
{
    const std::set<std::string> files {"/home/Databases/CommonDb.kdm", "/srv/shared.kdm", "/data/old.kdm"};
    // The lambda refers to the set, so files must live as long as choice.
    const DatabaseFileChoice choice("/home/Databases/", [&](const std::string& path) { return files.contains(path); });
    struct Case {
        int choice;
        std::string typed;
        std::string kernelPath;
        Verdict verdict;
        std::string path;
        bool openExisting;
        bool useCommonDb;
    };
    // Only the corporate choice lets openExisting follow the disk: /srv/shared.kdm is in the set
    // and gives true, /srv/none.kdm is not and gives false. With an empty kernel path it falls
    // back to CommonDb.kdm in the constructor's folder.
    const Case cases[] = {
        {CreateWizardContext::kPersonal, "/data/new.kdm", "", Verdict::Go, "/data/new.kdm", false, false},
        // A typed path of a file that exists is not replaced without asking.
        {CreateWizardContext::kPersonal, "/data/old.kdm", "", Verdict::AskOverwrite, "/data/old.kdm", false, false},
        {CreateWizardContext::kPersonal, "", "", Verdict::NeedPath, "", false, false},
        {CreateWizardContext::kExisting, "/data/old.kdm", "", Verdict::Go, "/data/old.kdm", true, false},
        // Opening a path that is not there is the open's failure to tell.
        {CreateWizardContext::kExisting, "/data/gone.kdm", "", Verdict::Go, "/data/gone.kdm", true, false},
        {CreateWizardContext::kExisting, "", "", Verdict::NeedPath, "", false, false},
        // The corporate database ignores the typed path.
        {CreateWizardContext::kCorporate, "/data/old.kdm", "", Verdict::Go, "/home/Databases/CommonDb.kdm", true, true},
        {CreateWizardContext::kCorporate, "", "/srv/shared.kdm", Verdict::Go, "/srv/shared.kdm", true, true},
        {CreateWizardContext::kCorporate, "", "/srv/none.kdm", Verdict::Go, "/srv/none.kdm", false, true},
    };
    for (const Case& c : cases) {
        const DatabaseFileChoice::Outcome outcome = choice.Decide(c.choice, c.typed, c.kernelPath);
        EXPECT_EQ(outcome.verdict, c.verdict) << c.choice << " " << c.typed;
        // Without a path there is nothing to open, so the other fields are not compared.
        if (outcome.verdict == Verdict::NeedPath)
            continue;
        EXPECT_EQ(outcome.path, c.path) << c.choice << " " << c.typed;
        EXPECT_EQ(outcome.openExisting, c.openExisting) << c.choice << " " << c.typed;
        EXPECT_EQ(outcome.useCommonDb, c.useCommonDb) << c.choice << " " << c.typed;
    }
}

} // namespace
