#pragma once
// What the programme grid reads from "Views\DataGrid" besides its column
// layout: whether ended programmes of today are hidden, whether the channel
// column sorts by title, and the eight colours (0x00BBGGRR) of past,
// current and future programmes and of the encyclopedia lists.

#include <cstdint>
#include <string_view>

#include "platform/settings/SettingsStore.h"

struct GridSettings {
    static constexpr std::string_view kSection = "Views\\DataGrid";

    struct Colours {
        std::uint32_t text = 0;
        std::uint32_t body = 0xFFFFFF;
        bool operator==(const Colours&) const = default;
    };

    bool hideArchive = false;
    bool channelsByTitle = false;
    Colours before {0x7F7F7F, 0xFFFFFF};
    Colours now {0x400080, 0xFFFF80};
    Colours after {0x000000, 0xFFFFFF};
    Colours catalogue {0x000000, 0xFFFFFF};

    static GridSettings Read(const kd::SettingsStore& store);
};
