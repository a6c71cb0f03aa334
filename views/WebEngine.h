#pragma once
// The desktop web engine's own functions, reached through the library the
// web view loaded: the program is not linked with the engine, and where the
// engine lacks one of them, what it serves is done without.

#include <cstddef>

struct WebEngine {
    // Scripts written into pages, switched apart from the program's own.
    void* (*viewSettings)(void* view) = nullptr;
    void (*setMarkupScripts)(void* settings, int on) = nullptr;
    // The navigations the engine asks the program to decide on.
    std::size_t (*viewType)() = nullptr; // the web view's object type
    void* (*navigationAction)(void* decision) = nullptr;
    int (*navigationType)(void* action) = nullptr;
    void* (*actionRequest)(void* action) = nullptr;
    const char* (*requestUri)(void* request) = nullptr;

    static const WebEngine& Get();
    bool CanSwitchMarkupScripts() const { return viewSettings != nullptr && setMarkupScripts != nullptr; }
    bool CanTellNavigations() const
    {
        return viewType != nullptr && navigationAction != nullptr && navigationType != nullptr &&
               actionRequest != nullptr && requestUri != nullptr;
    }
};
