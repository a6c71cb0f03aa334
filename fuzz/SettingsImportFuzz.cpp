// The settings file as the import command reads it, into a fresh settings
// store, the application over it with the demo kernel and the demo database
// open, filters included. A file that imports is exported again, and the
// exported file must import in its turn.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/protect/SecretProtector.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "shell/FilterListXml.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsImport.h"
#include "shell/SettingsXmlModel.h"

namespace {

const kd::SecretProtector& Protector()
{
    static const kd::SecretProtector protector(kd::fuzz::ScratchFolder() / "secret.key");
    return protector;
}

// The program's objects an import writes into, made afresh for each input.
struct OpenProgram {
    kd::MemorySettingsStore store;
    CKdApp app{store, kd::fuzz::ScratchFolder() / "program"};
    std::unique_ptr<CKdBase> database;
    std::unique_ptr<FilterListXml> filters;
    std::unique_ptr<SettingsXmlModel> model;

    OpenProgram()
    {
        std::shared_ptr<CKdKernel> kernel = kd::fuzz::ReadDemoKernel();
        DatabaseFile::Times times;
        database = DatabaseFile(kernel.get()).Load(KADRUM_FUZZ_DATA_DIR "/Databases/Demo.kdm", times);
        app.SetKernel(kernel);
        app.LoadSettings();
        filters = std::make_unique<FilterListXml>(kernel.get());
        model = std::make_unique<SettingsXmlModel>(SettingsXmlModel{app, Protector(), database.get()});
        model->filters = filters.get();
    }

    bool Import(const std::filesystem::path& file) { return SettingsImport(*model, {}).Run(file); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OpenProgram program;
    if (!program.Import(kd::fuzz::WriteInput("settings.xml", data, size)))
        return 0;
    const std::string exported = SettingsExport(*program.model).FileText(SettingsFileParts{});
    const std::filesystem::path again = kd::fuzz::WriteInput(
        "exported.xml", reinterpret_cast<const std::uint8_t*>(exported.data()), exported.size());
    if (!OpenProgram().Import(again))
        kd::fuzz::Fail("the export of imported settings does not import:\n" + exported);
    return 0;
}
