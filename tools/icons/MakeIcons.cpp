// kadrum-make-icons FOLDER: writes the program's icon, the television set of
// its windows, as the desktop's icon theme files
// FOLDER/hicolor/NxN/apps/kadrum.png in the usual sizes. It draws without a
// display, so the build makes them on any machine.

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/image.h>
#include <wx/init.h>

#include "ui/KadrumArt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kadrum-make-icons FOLDER\n");
        return 2;
    }
    const wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "kadrum-make-icons: wxWidgets did not start\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / "hicolor" / square / "apps";
        std::error_code failed;
        std::filesystem::create_directories(folder, failed);
        const std::filesystem::path file = folder / "kadrum.png";
        if (failed || !KadrumArt::ProgramImage(size).SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "kadrum-make-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
