/*
 * Wraps the two desktop dialogs and converts between their values and the callers' CP1251 paths
 * and packed colours. Both methods return nullopt when the dialog is cancelled.
 */
#include "options/DesktopChoosers.h"

#include <filesystem>

#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include "options/OptionsTexts.h"
#include "platform/text/Cp1251.h"

std::optional<std::string> DesktopChoosers::ChooseFile(wxWindow& parent, const FileChoice& choice)
{
    // Split below, as the dialog takes folder and file name separately.
    const std::filesystem::path initial(kd::Cp1251ToUtf8(choice.initialPath));
    const long style = wxFD_OPEN | (choice.mustExist ? wxFD_FILE_MUST_EXIST : 0);
    wxFileDialog dialog(&parent, wxString::FromUTF8(options_texts::kOpenFileTitle),
                        wxString::FromUTF8(initial.parent_path().string()),
                        wxString::FromUTF8(initial.filename().string()), wxString::FromUTF8(choice.filter), style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    std::filesystem::path chosen(dialog.GetPath().utf8_string());
    // The default extension comes without its dot: "list" and "txt" give "list.txt", while
    // "list.dat" stays as typed.
    if (!chosen.has_extension() && !choice.defaultExtension.empty())
        chosen += "." + choice.defaultExtension;
    return kd::Utf8ToCp1251(chosen.string());
}

std::optional<std::uint32_t> DesktopChoosers::ChooseColour(wxWindow& parent, std::uint32_t colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    // The low byte is red, then green and blue, so 0x0000FF is pure red; the mask drops the unused
    // top byte.
    data.SetColour(wxColour(static_cast<unsigned long>(colour & 0xFFFFFF)));
    wxColourDialog dialog(&parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return static_cast<std::uint32_t>(dialog.GetColourData().GetColour().GetRGB());
}
