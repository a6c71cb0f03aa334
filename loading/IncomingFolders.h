#pragma once
// The folders of the program folder that the recognition of incoming files
// works in.

#include <filesystem>

struct IncomingFolders {
    std::filesystem::path incoming;      // Incoming/: the user's own files
    std::filesystem::path cache;         // Cache/: the recognisers' output
    std::filesystem::path incomingCache; // Cache/incoming/: downloads, unpacked and imported files
    std::filesystem::path sites;         // Sites/
    std::filesystem::path libs;          // Libs/

    static IncomingFolders Of(const std::filesystem::path& programFolder)
    {
        return {programFolder / "Incoming", programFolder / "Cache", programFolder / "Cache" / "incoming",
                programFolder / "Sites", programFolder / "Libs"};
    }
};
