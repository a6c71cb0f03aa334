#pragma once
// Listing files run through the program's own scan and recognition against
// a program folder (its kernel, Libs/ with the recognition module and its
// alias file, Sites/), outside the program: what kadrum-recognise prints,
// and what a merge into a database file would take as the job's lists.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;
class ListingResults;

struct ListingFileRecognition {
    // Per file, in the order given: whether anything of it was recognised.
    std::vector<bool> recognised;
    // The channel names the recognition module could not place (Windows-1251).
    std::vector<std::string> unknownChannels;
    // What the recognition logged of the files: channels and blocks left
    // out, lines refused (UTF-8, one line each).
    std::vector<std::string> logLines;
};

// The program folder's kernel with its recognition module and experts
// bound; null when it has no kernel file.
std::unique_ptr<CKdKernel> LoadProgramKernel(const std::filesystem::path& programFolder);

// A database that subscribes every channel of the kernel.
std::unique_ptr<CKdBase> MakeBaseOfAllChannels(const CKdKernel& kernel);

// Copies the files (as the import command queues them) into the incoming
// cache folder of the work folder and runs one cycle of the scan and the
// recognition over it into the results, the listings' windows counted from
// the program's clock. The program folder's Incoming/ is neither read nor
// changed.
ListingFileRecognition RecogniseListingFiles(const std::filesystem::path& programFolder,
                                             const std::vector<std::filesystem::path>& files, const CKdBase& base,
                                             const CKdKernel& kernel, ListingResults& results,
                                             const std::filesystem::path& workFolder);
