/*
 * Builds a temporary program folder and runs listing imports against it. The constructor writes
 * the kernel file and then loads the kernel from the folder, so the order of its steps matters.
 * Import takes a generated listing through recognition into the database file, and LoadDatabase
 * reads that file back with the same kernel.
 */
#include "bench/support/GeneratedWeekHome.h"

#include <unistd.h>

#include <system_error>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "encyclopedia/CKdCatalogue.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestText.h"
#include "tools/recognise/ListingFileImport.h"
#include "tools/recognise/ListingFileRecognition.h"

namespace kd::bench {

namespace fs = std::filesystem;

GeneratedWeekHome::GeneratedWeekHome(const std::string& name, const Sources& sources, int channels)
    : home_(fs::temp_directory_path() / ("kadrum-bench-" + name + "-" + std::to_string(getpid()))),
      database_(home_ / "Databases" / "Stored.kdm")
{
    // copy_file below fails on a file that exists, so a folder left under the same name and
    // process id has to go first.
    fs::remove_all(home_);
    for (const char* folder : {"Libs", "Sites", "Databases"})
        fs::create_directories(home_ / folder);
    fs::copy_file(sources.loaderModule, home_ / "Libs" / "loader.dll");
    fs::copy_file(sources.demoData / CKdCatalogue::kFileName, home_ / CKdCatalogue::kFileName);
    WriteKernel(sources.demoData / CKdKernel::kFileName, home_, channels);
    kernel_ = LoadProgramKernel(home_);
}

GeneratedWeekHome::~GeneratedWeekHome()
{
    // With an error code remove_all does not throw on a failed removal, which would end the
    // program from a destructor.
    std::error_code ignored;
    fs::remove_all(home_, ignored);
}

void GeneratedWeekHome::WriteKernel(const fs::path& demoKernel, const fs::path& home, int channels)
{
    std::unique_ptr<CKdKernel> made = CKdKernel::ReadFile(demoKernel);
    for (const auto& category : made->GetCategories())
        category->SetSelected(true);
    static const std::uint8_t kChannelCategories[] = {1, 2, 3, 0, 4, 6, 5, 8};
    made->GetChannels().clear();
    // Numbers start at 1 and are cast to 16 bits, so channels must not exceed 65535. The table
    // repeats every eight channels: channel 1 takes entry 1 (2), channel 3 entry 3 (0), channel 8
    // entry 0 (1).
    for (int c = 1; c <= channels; ++c) {
        made->GetChannels().push_back(std::make_unique<CKdChannel>(static_cast<std::uint16_t>(c), 1,
                                                                   kd::test::W("Канал ") + std::to_string(c),
                                                                   std::vector<std::uint16_t>{},
                                                                   kChannelCategories[c % 8], 1));
        made->GetChannels().back()->ResolveCategory(made->GetCategories());
    }
    made->WriteFile(home / CKdKernel::kFileName);
}

std::string GeneratedWeekHome::Import(const XmltvShape& listing) const
{
    const fs::path file = home_ / "listing.xml";
    kd::test::WriteFile(file, GeneratedXmltv(listing));
    const ListingFileImport made = ImportListingFiles(home_, {file}, database_, *kernel_, FreshWork());
    fs::remove(file);
    // Set whether or not the import failed, so Stored means something only beside the returned
    // error.
    stored_ = made.programmes;
    return made.error;
}

// Each call empties the same folder, so a path from an earlier call loses its files.
fs::path GeneratedWeekHome::FreshWork() const
{
    const fs::path work = home_ / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    return work;
}

std::unique_ptr<CKdBase> GeneratedWeekHome::LoadDatabase() const
{
    DatabaseFile::Times times;
    return DatabaseFile(kernel_.get()).Load(database_, times);
}

} // namespace kd::bench
