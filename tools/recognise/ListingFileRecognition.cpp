#include "ListingFileRecognition.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "loading/IncomingListings.h"
#include "loading/IncomingPaths.h"
#include "loading/ListingContext.h"
#include "loading/ListingResults.h"
#include "loading/QueueListingFiles.h"
#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

std::unique_ptr<CKdKernel> LoadProgramKernel(const fs::path& programFolder)
{
    std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(programFolder / CKdKernel::kFileName);
    if (!kernel)
        return nullptr;
    kernel->LoadLoaderLibrary(programFolder / "Libs");
    kernel->ScanExperts(programFolder / "Libs", programFolder / "Sites");
    return kernel;
}

std::unique_ptr<CKdBase> MakeBaseOfAllChannels(const CKdKernel& kernel)
{
    auto base = std::make_unique<CKdBase>();
    for (const auto& channel : kernel.GetChannels())
        base->Locales().push_back(std::make_unique<CKdLocale>(channel->GetId(), channel->GetTitle(), 0, true,
                                                              static_cast<std::int32_t>(base->Locales().size())));
    return base;
}

ListingFileRecognition RecogniseListingFiles(const fs::path& programFolder, const std::vector<fs::path>& files,
                                             const CKdBase& base, const CKdKernel& kernel, ListingResults& results,
                                             const fs::path& workFolder)
{
    IncomingFolders folders = IncomingFolders::Of(workFolder);
    folders.sites = programFolder / "Sites";
    folders.libs = programFolder / "Libs";
    std::error_code error;
    fs::create_directories(folders.incoming, error);
    fs::create_directories(folders.incomingCache, error);

    ListingFileRecognition outcome;
    std::vector<std::string> queued;
    for (const fs::path& file : files) {
        const std::vector<std::string> copy = QueueListingFiles({IncomingPathText(file)}, IncomingPathText(folders.cache),
                                                                IncomingPathText(folders.incomingCache));
        queued.push_back(copy.empty() ? std::string() : kd::ToLower(copy.front()));
    }

    ListingContext context{base, kernel, results};
    const LoadedRecords loaded;
    IncomingListings listings(context, folders, loaded);
    listings.RunCycle();

    const std::vector<std::string>& taken = listings.Scanner().TakenOrigins();
    for (const std::string& copy : queued) {
        bool recognised = false;
        for (const std::string& origin : taken)
            recognised = recognised || (!copy.empty() && (origin == copy || origin.rfind(copy + "\\", 0) == 0));
        outcome.recognised.push_back(recognised);
    }
    outcome.unknownChannels = listings.UnknownChannels();
    return outcome;
}
