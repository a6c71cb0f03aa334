#pragma once
// The channels the recognition module can name: the names a site
// description gives its channels, the aliases of the module's alias file
// "loader_channels.txt" in the modules folder (lines "id<TAB>alias") and the
// kernel's channel titles, searched in that order. Names are compared
// folded: lower case, "ё" as "е", runs of blanks as one, no blanks at the
// ends. Texts are Windows-1251; the alias file may also be UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KadrumModule.h"

class ChannelDirectory {
public:
    explicit ChannelDirectory(const KdLoaderHost* host);

    // A name searched before the others (of the site description) or after them.
    void Add(std::uint16_t id, std::string_view name, bool first = false);
    // The id of the first channel of that name that the allowed ids hold (any
    // when there are none); 0 when there is none.
    std::uint16_t Find(std::string_view name, const KdWordArray& allowed) const;
    // Tells the host once per name that nothing was found for it; true the
    // first time.
    bool ReportUnknown(const std::string& name);

    static std::string Fold(std::string_view name);
    static bool IsAllowed(std::uint16_t id, const KdWordArray& allowed);

private:
    void ReadAliases(const std::string& path);

    const KdLoaderHost* host_;
    std::unordered_map<std::string, std::vector<std::uint16_t>> names_;
    std::vector<std::string> reported_;
};
