#pragma once
// The channels the recognition module can name: the names a site
// description gives its channels, the aliases of the module's alias file
// "loader_channels.txt" in the modules folder and the kernel's channel
// titles, searched in that order. Names are compared folded: lower case,
// "ё" as "е", runs of blanks as one, no blanks at the ends. Texts are
// Windows-1251; the alias file may also be UTF-8.
//
// The alias file holds lines "id<TAB>alias" and "id<TAB>xmltv:ID": the
// second form names the channel an XMLTV listing gives that channel id
// (its "id" attribute), which is never taken for a name.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KadrumModule.h"

class ChannelDirectory {
public:
    // Where a name comes from, in search order.
    enum class Source : std::uint8_t { Site, Alias, Title };
    struct Entry {
        std::uint16_t id = 0;
        Source source = Source::Title;
    };

    explicit ChannelDirectory(const KdLoaderHost* host);

    // A name searched before the others (of the site description) or after them.
    void Add(std::uint16_t id, std::string_view name, bool first = false);
    // The id of the first channel of that name that the allowed ids hold (any
    // when there are none); 0 when there is none.
    std::uint16_t Find(std::string_view name, const KdWordArray& allowed) const;
    // The channels of that name in search order; empty for a name not known.
    const std::vector<Entry>& Named(std::string_view name) const;
    // The channels the alias file gives for that XMLTV channel id.
    const std::vector<Entry>& WithXmltvId(std::string_view xmltvId) const;
    // The first entry whose id the allowed ids hold (any when there are
    // none); null when there is none.
    static const Entry* FirstAllowed(const std::vector<Entry>& entries, const KdWordArray& allowed);
    // Tells the host once per name that nothing was found for it; true the
    // first time.
    bool ReportUnknown(const std::string& name);

    static std::string Fold(std::string_view name);
    static bool IsAllowed(std::uint16_t id, const KdWordArray& allowed);

private:
    using Names = std::unordered_map<std::string, std::vector<Entry>>;

    void ReadAliases(const std::string& path);
    static void AddTo(Names& names, std::uint16_t id, std::string_view name, Source source);
    static const std::vector<Entry>& Lookup(const Names& names, std::string_view name);

    const KdLoaderHost* host_;
    Names names_;
    Names xmltvIds_;
    std::vector<std::string> reported_;
};
