/*
 * Asks the chooser set in the record and turns to the desktop's dialog only when none is set; an
 * empty answer from the chooser is final.
 */
#include "options/OptionsServices.h"

#include "options/DesktopChoosers.h"

std::optional<std::string> OptionsServices::ChooseFile(wxWindow& parent, const FileChoice& choice) const
{
    return chooseFile ? chooseFile(parent, choice) : DesktopChoosers::ChooseFile(parent, choice);
}

std::optional<std::uint32_t> OptionsServices::ChooseColour(wxWindow& parent, std::uint32_t colour) const
{
    return chooseColour ? chooseColour(parent, colour) : DesktopChoosers::ChooseColour(parent, colour);
}
