#pragma once
// What the program tells the recognition module of itself (KdLoaderHost):
// a copy of the kernel's channel titles, the modules folder, and the
// channel names the module could not place, gathered here.

#include <filesystem>
#include <string>
#include <vector>

#include "modules/include/KadrumModule.h"

class CKdKernel;

class LoaderHostTable {
public:
    LoaderHostTable(const CKdKernel& kernel, const std::filesystem::path& modulesFolder);
    LoaderHostTable(const LoaderHostTable&) = delete;
    LoaderHostTable& operator=(const LoaderHostTable&) = delete;

    const KdLoaderHost* Host() const { return &host_; }
    // Windows-1251, each once, in the order the module reported them.
    const std::vector<std::string>& UnknownChannels() const { return unknown_; }

private:
    static void OnUnknownChannel(void* context, const char* name);

    std::vector<std::string> titles_;
    std::vector<KdChannelTitle> channels_;
    std::string modulesFolder_;
    std::vector<std::string> unknown_;
    KdLoaderHost host_{};
};
