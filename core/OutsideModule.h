#pragma once
// One of the two modules of the maker's server that the kernel binds by its
// fixed file name from the modules folder: the recognition module and the
// logo module. It counts as bound only when it has its required export. A
// new file replaces it with a backup that is restored when the new file does
// not bind. Jobs may keep the library they were given; it is unloaded when
// the last of them lets it go.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/module/ModuleLibrary.h"

class StagedModuleVerifier;

class OutsideModule {
public:
    OutsideModule(std::string fileName, std::string requiredExport);
    OutsideModule(const OutsideModule&) = delete;
    OutsideModule& operator=(const OutsideModule&) = delete;

    const std::string& GetFileName() const { return fileName_; }

    // Releases a held library and binds the file of that name in the folder.
    bool Load(const std::filesystem::path& folder);
    // False when the loader refused; the module is unbound all the same.
    bool Release();

    // Installs the new file as the module of the folder, keeping the old
    // file as the backup ("<name>.old") until the new one binds. A file whose
    // signature does not verify is deleted. False when nothing new is bound;
    // then the old module is bound again.
    bool Install(const std::filesystem::path& newFile, const std::filesystem::path& folder,
                 const StagedModuleVerifier& verifier);

    bool IsLoaded() const { return library_ != nullptr; }
    std::shared_ptr<const kd::ModuleLibrary> GetLibrary() const { return library_; }
    void* FindExport(const char* name) const { return library_ ? library_->FindExport(name) : nullptr; }

private:
    std::string fileName_;
    std::string requiredExport_;
    std::shared_ptr<kd::ModuleLibrary> library_;
};
