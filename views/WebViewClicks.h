#pragma once
// Which navigations of the desktop's web views the user started with a click
// on a link. The toolkit's navigation events do not say so in every version;
// the engine does, in the decision it asks for, which is read as it is
// asked, before the toolkit's event goes out. Without the engine's functions
// no navigation counts as a click.

#include <string_view>

class WebViewClicks {
public:
    // Starts reading the decisions, once; a web view must exist.
    static void Watch();
    // Whether the decision the engine of the view (its native object) asked
    // for last was about a click on a link to the address.
    static bool WasClick(const void* nativeView, std::string_view url);
};
