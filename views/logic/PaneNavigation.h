#pragma once
// Where an HTML pane's browser may go. Only the page the program is writing
// into it loads, and a place within the page shown; nothing else ever does,
// for pages may come from outside (stored reviews, the notes on a new
// version) and may try to go elsewhere by themselves. A link the user
// clicked to a web address opens in the user's own browser instead; the
// program's own links are the pane's business before this rule.

#include <string_view>

class PaneNavigation {
public:
    enum class Step { Load, Stay, OpenOutside };

    // The step for a browser about to go to the address (UTF-8). written:
    // the address of the page being written, empty once it has loaded;
    // shown: the address of the page shown. byUser: a click of the user;
    // newWindow: the page asked for a window of its own.
    static Step Of(std::string_view url, std::string_view written, std::string_view shown, bool byUser,
                   bool newWindow);

    // An http or https address.
    static bool IsWebAddress(std::string_view url);
};
