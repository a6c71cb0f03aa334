// Writes the seeds of the fuzz targets that the build makes from the demo
// files and the test databases:
//   kadrum-fuzz-seeds DATA_FOLDER OUTPUT_FOLDER
// The packed demo files become plain archive data too (the readers take
// both), so that mutations get past the checksum of the packed form.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/CKdPackedArchive.h"
#include "core/DatabaseFile.h"
#include "core/PackedArchiveKeys.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/protect/SecretProtector.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "shell/FilterListXml.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsXmlModel.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TempFolder.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::span<const std::uint8_t> bytes) { kd::DiskFile::WriteAtomically(file, bytes); }

void Write(const fs::path& file, const std::string& text)
{
    Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WriteUnpacked(const fs::path& packed, std::string_view key, const fs::path& plain)
{
    Write(plain, CKdPackedArchive::Unpack(kd::DiskFile::ReadAll(packed), std::string(key)));
}

// A small generated database with an entry in every list, packed and plain.
void WriteGeneratedDatabase(const fs::path& out)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    CKdBase base;
    kd::test::GenerateDatabase(base, kd::test::SmallShape(kd::test::DayOf(2024, 3, 11)));
    DatabaseFile().Save(out / "generated-small.kdm", base, {});
    kd::Archive archive = kd::Archive::ForStoring();
    archive.WriteObject(&base);
    archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
    Write(out / "generated-small-plain.kdm", archive.TakeBytes());
}

std::string FilterListText(const kd::SettingsStore& store, std::string_view section, const CKdKernel& kernel)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<Filters>\n";
    for (const CKdFilter& filter : CKdFilter::LoadListFromRegistry(store, section))
        xml += filter.WriteXml(&kernel) + "\n";
    return xml + "</Filters>\n";
}

// The default filters of the demo kernel, alone and inside the export of the
// demo program's settings.
void WriteSettings(const fs::path& data, const fs::path& out)
{
    std::shared_ptr<CKdKernel> kernel = CKdKernel::ReadFile(data / "Kadrum.krn");
    if (!kernel)
        throw std::runtime_error("the demo kernel cannot be read");
    kd::MemorySettingsStore store;
    std::vector<std::uint8_t> categories;
    for (const auto& category : kernel->GetCategories())
        categories.push_back(category->GetId());
    const std::vector<std::uint8_t> genres{1, 3, 8, 10, 19};
    CreateDefaultViewFilters(store, kernel.get(), &genres, &categories);
    CreateDefaultExportFilters(store);
    Write(out / "default-view-filters.xml", FilterListText(store, CKdFilter::kViewSection, *kernel));
    Write(out / "default-export-filters.xml", FilterListText(store, CKdFilter::kExportSection, *kernel));

    const kd::test::TempFolder folder("kadrum-fuzz-seeds");
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> database = DatabaseFile(kernel.get()).Load(data / "Databases" / "Demo.kdm", times);
    CKdApp app(store, folder.Path());
    app.SetKernel(kernel);
    app.LoadSettings();
    const kd::SecretProtector protector(folder.Path() / "secret.key");
    const FilterListXml filters(kernel.get());
    SettingsXmlModel model{app, protector, database.get()};
    model.filters = &filters;
    Write(out / "demo-settings.xml", SettingsExport(model).FileText(SettingsFileParts{}));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path out = argv[2];
    try {
        fs::create_directories(out);
        WriteUnpacked(data / "Databases" / "Demo.kdm", kDatabaseArchiveKey, out / "demo-plain.kdm");
        WriteUnpacked(data / "Kadrum.krn", kKernelArchiveKey, out / "demo-plain.krn");
        WriteGeneratedDatabase(out);
        WriteSettings(data, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
