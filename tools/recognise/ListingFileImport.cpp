/*
 * Carries one import from start to end: load or create the database, bring the kernel into step
 * with it, open the encyclopedia, recognise the files, merge the results and save. The
 * ListingResults object links the last stages, filled by RecogniseListingFiles and consumed by
 * ImportDelivery. Each failure returns early with the reason in `error`, and the database file is
 * written only by the final Save.
 */
#include "tools/recognise/ListingFileImport.h"

#include <exception>
#include <memory>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "encyclopedia/CKdCatalogue.h"
#include "loading/DeliveryImport.h"
#include "loading/ListingResults.h"
#include "tools/recognise/ProgramEncyclopedia.h"

namespace fs = std::filesystem;

namespace {

std::string Reason(const std::exception& error)
{
    const std::string what = error.what();
    return what.empty() ? std::string() : " (" + what + ")";
}

} // namespace

ListingFileImport ImportListingFiles(const fs::path& programFolder, const std::vector<fs::path>& files,
                                     const fs::path& databaseFile, CKdKernel& kernel, const fs::path& workFolder)
{
    ListingFileImport outcome;
    const DatabaseFile format(&kernel);
    DatabaseFile::Times times;
    std::unique_ptr<CKdBase> base;
    std::error_code missing;
    // exists() also returns false when the path cannot be examined, but then sets the error code.
    // Only a file known to be absent gets a new database; otherwise Load is tried and reports the
    // trouble.
    if (!fs::exists(databaseFile, missing) && !missing) {
        outcome.created = true;
        base = MakeBaseOfAllChannels(kernel);
    } else {
        DatabaseFile::RunState runState;
        try {
            base = format.Load(databaseFile, times, &runState);
        } catch (const std::exception& error) {
            outcome.error = databaseFile.string() + " is not a readable programme database" + Reason(error);
            return outcome;
        }
        // Checked before the run state is applied, so that a refused database leaves the caller's
        // kernel unchanged.
        if (!base->KnowsAllChannels(kernel.GetChannels())) {
            outcome.error = databaseFile.string() + " has programmes on channels the kernel does not know";
            return outcome;
        }
        runState.ApplyTo(kernel);
        base->SyncLocales(kernel.GetChannels());
    }

    std::unique_ptr<ProgramEncyclopedia> encyclopedia;
    const fs::path catalogueFile = programFolder / CKdCatalogue::kFileName;
    // The encyclopedia is optional: without the file the pointer stays null and ImportDelivery
    // gets a null lookup.
    if (fs::exists(catalogueFile, missing)) {
        try {
            encyclopedia = std::make_unique<ProgramEncyclopedia>(catalogueFile);
        } catch (const std::exception& error) {
            outcome.error = catalogueFile.string() + " is not a readable encyclopedia" + Reason(error);
            return outcome;
        }
        encyclopedia->Catalogue().MarkAutoSelection(base->Festivals(), base->GetAutoSelectFlags(), base->Keywords());
    }

    // The first key is derived from the database, so this has to follow the loading.
    ListingResults results(FirstListingKey(*base));
    outcome.recognition = RecogniseListingFiles(programFolder, files, *base, kernel, results, workFolder);
    const DeliveryImportOutcome imported =
        ImportDelivery(results, nullptr, *base, kernel, encyclopedia ? &encyclopedia->Lookup() : nullptr);
    outcome.added = imported.added;
    outcome.folded = imported.folded;
    outcome.newFilms = imported.newFilms;
    try {
        // The times read by Load go back into the file; a new database is saved with default ones.
        format.Save(databaseFile, *base, times);
    } catch (const std::exception& error) {
        outcome.error = databaseFile.string() + " could not be written" + Reason(error);
        return outcome;
    }
    // Counted before the move below, which leaves `base` null.
    outcome.programmes = base->Topics().size();
    outcome.base = std::move(base);
    outcome.encyclopedia = std::move(encyclopedia);
    return outcome;
}
