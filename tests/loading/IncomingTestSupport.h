#pragma once
// The world of the incoming-folder tests: the listing world's database and
// kernel in a program folder with Incoming/, Cache/incoming/, Sites/ and
// Libs/ (the stand-in recognition module bound from there), and the
// recognition of incoming files over it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loading/IncomingListings.h"
#include "platform/module/ModuleLibrary.h"
#include "tests/loading/ListingTestSupport.h"

namespace kd::test {

class IncomingWorld : public ListingWorld {
public:
    explicit IncomingWorld(const char* modulePath = LOADER_MODULE) : folders(IncomingFolders::Of(folder.Path()))
    {
        for (const auto& path : {folders.incoming, folders.incomingCache, folders.sites, folders.libs})
            std::filesystem::create_directories(path);
        std::filesystem::copy_file(modulePath, folders.libs / "loader.dll");
        auto library = std::make_shared<ModuleLibrary>();
        if (!library->Load(folders.libs / "loader.dll"))
            ADD_FAILURE() << library->Error();
        module = std::move(library);
    }

    // The recognition, made on first use (after the test set up the kernel).
    IncomingListings& Listings(IncomingUnpacker::Limits limits = {})
    {
        if (!listings)
            listings = std::make_unique<IncomingListings>(context, folders, loaded, limits, module);
        return *listings;
    }
    // A cycle over both folders.
    void Cycle(IncomingUnpacker::Limits limits = {}) { Listings(limits).RunCycle(); }

    std::filesystem::path Drop(const std::string& name, std::string_view bytes) const
    {
        return WriteIn(folders.incoming, name, bytes);
    }
    std::filesystem::path Queue(const std::string& name, std::string_view bytes) const
    {
        return WriteIn(folders.incomingCache, name, bytes);
    }
    static std::filesystem::path WriteIn(const std::filesystem::path& where, const std::string& name,
                                         std::string_view bytes)
    {
        std::ofstream(where / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return where / name;
    }
    // The names of the folder's files, sorted.
    static std::vector<std::string> Files(const std::filesystem::path& where)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The alias file of the stand-in module (UTF-8 lines "id<TAB>alias").
    void WriteAliases(const std::string& lines) const { WriteIn(folders.libs, "loader_channels.txt", lines); }

    IncomingFolders folders;
    LoadedRecords loaded;
    std::shared_ptr<const ModuleLibrary> module;
    std::unique_ptr<IncomingListings> listings;
};

// A BLOCKS listing of one channel and day with the programmes given as
// "HH:MM<TAB>title" (UTF-8), as Windows-1251 bytes.
inline std::string BlocksListing(const std::string& header, const std::vector<std::string>& lines)
{
    std::string text = "KADRUM PROGRAM BLOCKS\n\n" + header + "\n";
    for (const std::string& line : lines)
        text += "\t" + line + "\n";
    return W(text);
}

} // namespace kd::test
