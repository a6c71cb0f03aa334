// The application object's kernel and encyclopedia: reading, binding and
// writing the kernel, the experts list of the settings, installing staged
// modules, and opening the encyclopedia.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatalogue.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "shell/BusyScope.h"
#include "shell/CKdApp.h"
#include "shell/NumberedList.h"
#include "shell/UpdateWizardRunner.h"

namespace rs = RegistrySettings;

namespace {

// Loading and saving both build the list here, so they agree on the section and on the name of the
// count.
NumberedList ExpertList() { return NumberedList(rs::kExperts, rs::NumExperts.name); }

std::string EntryName(const char* format, int index) { return kd::Format(format, static_cast<long>(index)); }

// The kernel of the file; null when it is missing, empty or unreadable.
std::unique_ptr<CKdKernel> ReadKernel(const std::filesystem::path& file)
{
    try {
        return CKdKernel::ReadFile(file);
    } catch (const std::exception&) {
        // A damaged file counts as missing whatever gave way while reading it.
        return nullptr;
    }
}

// The user's automatic-loading choices of the experts the list names; false
// when there is no list.
bool ApplyExpertList(const kd::SettingsStore& store, CKdKernel& kernel)
{
    const int count = ExpertList().Count(store);
    for (int index = 0; index < count; ++index) {
        // An entry without a stored id reads as id 0.
        const std::uint32_t id = store.GetUnsigned(rs::kExperts, EntryName(rs::kExpertIdFormat, index), 0);
        const std::int32_t autoLoad =
            store.GetNumber(rs::kExperts, EntryName(rs::kExpertAutoLoadFormat, index), rs::kExpertAutoLoadDefault);
        // A listed expert the kernel does not know is skipped, but its entry still counts towards
        // the result.
        if (const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(id), true)) {
            expert->SetAutoLoad(static_cast<std::uint16_t>(autoLoad));
            expert->SetSettingsSeen(1);
        }
    }
    return count != 0;
}

} // namespace

std::filesystem::path CKdApp::GetKernelPath() const { return kd::Cp1251ToUtf8(programFolder_ + CKdKernel::kFileName); }

bool CKdApp::LoadKernel(UpdateWizardRunner& wizard)
{
    // The old kernel is released before the read starts, so the application holds none until a new
    // one is set below.
    kernel_.reset();
    std::unique_ptr<CKdKernel> read;
    {
        // The busy state covers only the reading and ends before the wizard can open.
        const BusyScope busy(*this);
        read = ReadKernel(GetKernelPath());
    }

    bool result = true;
    if (read) {
        kernel_ = std::move(read);
    } else {
        // The wizard's update job reaches the kernel through the application.
        kernel_ = std::make_shared<CKdKernel>();
        rs::KernelLastUpdate.Write(settings_, 0);
        // A wizard that does not succeed does not end the loading: the libraries and experts are
        // still set up on the new kernel, and the false result is returned at the end.
        if (!wizard.RunUpdateWizard(*kernel_)) {
            SetStartupCancelled(true);
            result = false;
        }
    }

    const std::filesystem::path libs = kd::Cp1251ToUtf8(GetLibsFolder());
    // A failure here or in the scan returns at once and leaves the kernel in place, without the
    // expert choices applied.
    if (!kernel_->LoadImagesLibrary(libs) || !kernel_->LoadLoaderLibrary(libs))
        return false;
    if (!kernel_->ScanExperts(libs, kd::Cp1251ToUtf8(GetSitesFolder())))
        return false;
    // Stored choices win over the connection type, which decides only when the settings hold no
    // expert list.
    if (!ApplyExpertList(settings_, *kernel_))
        kernel_->ApplyConnectionType(connectionType_);
    return result;
}

bool CKdApp::SaveKernel()
{
    if (!kernel_)
        return false;
    const BusyScope busy(*this);
    return kernel_->WriteFile(GetKernelPath());
}

void CKdApp::SaveExpertSettings()
{
    // Without a kernel the stored list stays untouched instead of being rewritten as empty.
    if (!kernel_)
        return;
    const CKdKernel::ExpertList& experts = kernel_->GetExperts();
    // Entries are numbered by position from 0, so the third expert is stored under index 2,
    // matching the loop in ApplyExpertList.
    ExpertList().Rewrite(settings_, static_cast<int>(experts.size()), [&](int index) {
        const CKdExpert& expert = *experts[static_cast<std::size_t>(index)];
        settings_.SetUnsigned(rs::kExperts, EntryName(rs::kExpertIdFormat, index), expert.GetId());
        settings_.SetNumber(rs::kExperts, EntryName(rs::kExpertAutoLoadFormat, index), expert.GetAutoLoad());
    });
}

bool CKdApp::InstallPendingUpdates(const StagedModuleVerifier& verifier)
{
    if (!kernel_)
        return false;
    const std::filesystem::path libs = kd::Cp1251ToUtf8(GetLibsFolder());
    const std::filesystem::path sites = kd::Cp1251ToUtf8(GetSitesFolder());
    bool installed = kernel_->InstallLoaderLibrary(libs, verifier);
    // Each install runs whatever the one before it returned; the flag is only ever raised, so one
    // success is enough for a true result.
    if (kernel_->InstallStagedModules(libs, CKdKernel::ModuleFolder::Libraries, verifier))
        installed = true;
    if (kernel_->InstallStagedModules(sites, CKdKernel::ModuleFolder::SiteDescriptions, verifier))
        installed = true;
    if (installed)
        SaveKernel();
    // The expert list is rewritten even when nothing was installed.
    SaveExpertSettings();
    return installed;
}

bool CKdApp::OpenCatalogue()
{
    try {
        auto indexes = std::make_shared<CKdCatIndexes>();
        // The catalogue is given the indexes while they are still empty; they are then filled from
        // the store that the catalogue opened.
        auto catalogue = std::make_shared<CKdCatalogue>(
            indexes, kd::Cp1251ToUtf8(programFolder_ + CKdCatalogue::kFileName), CKdStore::kModeRead);
        indexes->Load(catalogue->Store());
        catalogue->LoadArrays();
        // The members are replaced only after both loads succeed, so an exception leaves the
        // previously opened catalogue and indexes in use.
        indexes_ = std::move(indexes);
        catalogue_ = std::move(catalogue);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
