#pragma once
// Where a plug-in finds its site, and how long it waits before each page.
// The defaults are the plug-in's own; a file named after the plug-in with
// the extension ".site", beside it in the modules folder, may change them
// with lines "Host=name[:port][/path]", "SecondHost=..." and "Pause=ms"
// (the demo program folder points the plug-ins at its local site so).

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace kd::plugin {

struct SiteSettings {
    std::string host {};
    std::string secondHost {}; // a site that answers on two hosts
    std::chrono::milliseconds pause{5000};

    // A host text: a name or address, a port and a path prefix, nothing
    // that could change what an address means ("@", "?", "#", blanks...).
    static bool IsHost(std::string_view text);
    // The defaults changed by the lines of the file; a missing file, an
    // unknown line or a bad value changes nothing.
    static SiteSettings Read(const std::filesystem::path& file, SiteSettings defaults);
    // Read from the ".site" file beside the shared object holding the code
    // address.
    static SiteSettings ForModule(const void* codeAddress, SiteSettings defaults);
};

} // namespace kd::plugin
