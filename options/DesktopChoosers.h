#pragma once
// The desktop's own file and colour dialogs behind the choosers of the
// options pages.

#include <cstdint>
#include <optional>
#include <string>

#include "options/OptionsServices.h"

class DesktopChoosers {
public:
    static std::optional<std::string> ChooseFile(wxWindow& parent, const FileChoice& choice);
    static std::optional<std::uint32_t> ChooseColour(wxWindow& parent, std::uint32_t colour);
};
