/*
 * Decide turns the choice and the paths into an Outcome without touching a file; the disk is asked
 * only through exists_. When the verdict is AskOverwrite, the path is already filled in, and
 * OverwriteQuestion words the question for it.
 */
#include "options/logic/DatabaseFileChoice.h"

#include "options/logic/CommonDatabasePath.h"
#include "options/logic/CreateWizardContext.h"
#include "platform/text/Cp1251.h"

DatabaseFileChoice::DatabaseFileChoice(std::string databasesFolder, FileExists exists)
    : folder_(std::move(databasesFolder)), exists_(std::move(exists))
{
}

DatabaseFileChoice::Outcome DatabaseFileChoice::Decide(int choice, const std::string& typedPath,
                                                       const std::string& commonDbPath) const
{
    Outcome outcome;
    if (choice == CreateWizardContext::kCorporate) {
        outcome.useCommonDb = true;
        // The typed path plays no part here, and the verdict stays Go.
        outcome.path = CommonDatabasePath(folder_).Shown(commonDbPath);
        outcome.openExisting = exists_(outcome.path);
        return outcome;
    }
    if (typedPath.empty()) {
        outcome.verdict = Verdict::NeedPath;
        return outcome;
    }
    outcome.path = typedPath;
    // Here the choice alone decides on opening; for the corporate database the disk does.
    outcome.openExisting = choice == CreateWizardContext::kExisting;
    // Saving the new database would silently replace the file typed in.
    if (!outcome.openExisting && exists_(typedPath))
        outcome.verdict = Verdict::AskOverwrite;
    return outcome;
}

std::string DatabaseFileChoice::OverwriteQuestion(const std::string& path)
{
    // The path is Windows-1251 already, so only the literals are converted.
    return kd::Utf8ToCp1251("Файл ") + path
           + kd::Utf8ToCp1251(" уже существует! Новая база телепередач заменит его. Продолжать?");
}
