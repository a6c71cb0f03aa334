#pragma once
// Makes a web view paint itself whole once more after the desktop asked it
// to paint a part of it: the engine fills a part that a window, a menu or a
// tip uncovered with the background instead of the page, while a whole
// paint shows the page. Reached through the toolkit's libraries the web
// view loaded; without them nothing is done.

class WebViewRepaint {
public:
    // The web view's native widget.
    static void Attach(void* widget);
};
