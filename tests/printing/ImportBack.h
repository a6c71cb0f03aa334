#pragma once
// Exported files read back by the program's own import: a program folder
// with the kernel and the stand-in recognition module (and, when given, its
// alias lines), a database subscribing every channel, one cycle of the
// incoming scan over the files, and the programme items as TSV lines.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "loading/ListingResults.h"
#include "tests/support/TempFolder.h"
#include "tools/recognise/ListingFileRecognition.h"
#include "tools/recognise/ProgrammeTsv.h"

namespace printing_test {

struct ImportedBack {
    ListingFileRecognition outcome;
    std::vector<std::string> lines;
};

inline ImportedBack ImportBack(const CKdKernel& kernel, const kd::test::TempFolder& home,
                               const std::vector<std::filesystem::path>& files, const std::string& aliases = {})
{
    namespace fs = std::filesystem;
    ImportedBack imported;
    fs::create_directories(home.Path() / "Sites");
    fs::create_directories(home.Path() / "Libs");
    fs::copy_file(LOADER_MODULE, home.Path() / "Libs" / "loader.dll");
    if (!aliases.empty())
        home.Write("Libs/loader_channels.txt", aliases);
    EXPECT_TRUE(kernel.WriteFile(home.Path() / CKdKernel::kFileName));
    const std::unique_ptr<CKdKernel> loaded = LoadProgramKernel(home.Path());
    EXPECT_NE(loaded, nullptr);
    if (!loaded)
        return imported;
    const std::unique_ptr<CKdBase> base = MakeBaseOfAllChannels(*loaded);
    ListingResults results;
    const kd::test::TempFolder work;
    imported.outcome = RecogniseListingFiles(home.Path(), files, *base, *loaded, results, work.Path());
    imported.lines = ProgrammeTsvLines(results);
    return imported;
}

} // namespace printing_test
