#pragma once
// What the recognition module reports while it reads an XML listing (its log
// lines, the channel names it could not place), held back until the listing
// is known to be whole: the file is parsed as the module reads it, and a file
// that turns out not well formed leaves nothing behind.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "modules/include/KadrumModule.h"

class HeldModuleReport {
public:
    // `log` is where the lines go on release, null when the run has no log;
    // `host` the program's host block, which may be null.
    HeldModuleReport(std::FILE* log, const KdLoaderHost* host);
    HeldModuleReport(const HeldModuleReport&) = delete;
    HeldModuleReport& operator=(const HeldModuleReport&) = delete;
    ~HeldModuleReport();

    // What the module is given in place of the log and the host block.
    std::FILE* Log() const { return held_; }
    const KdLoaderHost* Host() const { return real_ != nullptr ? &host_ : nullptr; }

    // Writes the held lines to the log and tells the host the names, once.
    void Release();

private:
    static void OnUnknownChannel(void* context, const char* name);

    std::FILE* log_;
    const KdLoaderHost* real_;
    KdLoaderHost host_{};
    std::vector<std::string> unknown_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* held_ = nullptr;
};
