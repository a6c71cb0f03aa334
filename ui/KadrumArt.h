#pragma once
// The program's pictures, drawn in code: the television set of the window
// icons and the tray (its screen and a corner badge tell the state), and the
// toolbar buttons, taken from the desktop's stock art where it has a fitting
// picture and drawn as a coloured square with a letter otherwise.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

class KadrumArt {
public:
    static constexpr int kTrayIconSize = 24;

    // One of the nine tray icons by its resource id (TrayIcons in
    // ui/TrayIconState.h); any other id gives the plain icon.
    static wxIcon TrayIcon(int id);
    // The window icon in 16, 32 and 48 pixels.
    static wxIconBundle WindowIcons();
    // The window icon's picture in any size.
    static wxBitmap ProgramBitmap(int size);
    // The same as an image, which needs no display: the desktop's icon
    // files are made of it.
    static wxImage ProgramImage(int size);
    // The picture of the start-up window, 200 x 150: the set on a screen-blue
    // ground with the program's name.
    static wxBitmap SplashBitmap();
    // The square picture of a toolbar command in that size.
    static wxBitmap ToolbarBitmap(int commandId, int size);
    // A window in small, 64 x 48, with its panes as the main window's layout
    // (ViewStyle) places them: 0 the tree down the whole height beside the
    // grid over the dossier; any other the tree beside the grid, the dossier
    // below both.
    static wxBitmap LayoutBitmap(int viewStyle);
};
