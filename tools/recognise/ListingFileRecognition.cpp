/*
 * Prepares the program's kernel and a database of its channels, and runs the recognition of
 * listing files outside the program. RecogniseListingFiles queues copies of the files in the work
 * folder, lets IncomingListings run one cycle over them, and then compares the origins that were
 * taken with the queued copies to tell which files were recognised. The recognised programmes go
 * into the caller's ListingResults; the returned outcome holds the log, the flags for each file
 * and the unknown channels.
 */
#include "ListingFileRecognition.h"

#include <algorithm>
#include <cstdio>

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

namespace {

// The file's non-empty lines in UTF-8.
std::vector<std::string> LogLines(std::FILE* file)
{
    std::vector<std::string> lines;
    // tmpfile() returns null when it cannot create a file; the log is then simply empty.
    if (file == nullptr)
        return lines;
    // The stream stands where writing ended, so reading has to start over.
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::size_t start = 0;
    while (start < text.size()) {
        // min() turns npos into the text's size, so a last line without a newline is taken too;
        // `start` then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(kd::Cp1251ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

// Null when the kernel file cannot be read.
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
    // The last argument is the number of locales before this one is added, so they are numbered 0,
    // 1, 2 in the kernel's channel order.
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
    // Sites and libraries come from the program folder, while the queue and cache stay in the work
    // folder.
    folders.sites = programFolder / "Sites";
    folders.libs = programFolder / "Libs";
    std::error_code error;
    fs::create_directories(folders.incoming, error);
    fs::create_directories(folders.incomingCache, error);

    ListingFileRecognition outcome;
    std::vector<std::string> queued;
    for (const fs::path& file : files) {
        // Queued one at a time so that queued[i] belongs to files[i]; a file that gives no copy
        // keeps its place with an empty string.
        const std::vector<std::string> copy = QueueListingFiles({IncomingPathText(file)}, IncomingPathText(folders.cache),
                                                                IncomingPathText(folders.incomingCache));
        queued.push_back(copy.empty() ? std::string() : kd::ToLower(copy.front()));
    }

    // The job's log, read back once the cycle ran.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(std::tmpfile(), &std::fclose);
    ListingContext context{base, kernel, results};
    context.log = log.get();
    const LoadedRecords loaded;
    IncomingListings listings(context, folders, loaded);
    listings.RunCycle();
    outcome.logLines = LogLines(log.get());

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
