#pragma once
// Listing files imported into a programme database file outside the
// program, as a delivery of the programme job: recognised against the
// database (a new one subscribes every channel of the kernel), prepared,
// bound with the program folder's encyclopedia and merged, then the file is
// saved. A file that cannot be taken is left as it was.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/recognise/ListingFileRecognition.h"

class CKdBase;
class CKdKernel;
class ProgramEncyclopedia;

struct ListingFileImport {
    // Why nothing was imported (UTF-8); empty when the file was saved.
    std::string error;
    bool created = false; // the database file did not exist
    ListingFileRecognition recognition;
    std::size_t added = 0;  // new programmes that now stand in the database
    std::size_t folded = 0; // recognised programmes folded into stored ones
    std::size_t newFilms = 0;
    std::size_t programmes = 0; // in the database as saved
    // The database and encyclopedia the import held, so that a caller that
    // ends the process next can leave them to the system to free at once.
    std::shared_ptr<const CKdBase> base;
    std::shared_ptr<const ProgramEncyclopedia> encyclopedia;
};

// Imports the files into the database file with the program folder's kernel
// (which takes the run state the file stores) and its encyclopedia, when
// there is one; the recognition works in the work folder.
ListingFileImport ImportListingFiles(const std::filesystem::path& programFolder,
                                     const std::vector<std::filesystem::path>& files,
                                     const std::filesystem::path& databaseFile, CKdKernel& kernel,
                                     const std::filesystem::path& workFolder);
