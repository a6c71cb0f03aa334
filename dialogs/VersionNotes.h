#pragma once
// The notes of a new program version that the updater leaves in the cache
// folder ("versions.htm"), as the new-version window and the update
// wizard's last page show them: in a browser pane whose addresses start in
// the cache folder, the placeholders expanded; without the notes, a line
// naming the version.

#include <string>

#include "core/HtmlDocument.h"

class WebViewPane;

class VersionNotes {
public:
    static constexpr const char* kFile = "versions.htm";

    // The folder (Windows-1251, ending in a separator) and the version
    // announced (Windows-1251).
    static void Show(WebViewPane& pane, const std::string& cacheFolder, const HtmlFolders& folders,
                     const std::string& version);
};
