#pragma once
// The check of a folder's dialog layouts against the code: every object of
// the folder's XRC files is loaded, every object has the lookups of the
// window class that uses it, and each looked-up control is in the layout
// with the class the code expects. The files also keep the rules of all
// layouts: sizers only (no fixed positions) and every button with a caption
// of its own, never a stock label of the toolkit.

#include <filesystem>
#include <vector>

#include "ui/XrcLayout.h"

namespace kd::test {

// The folder holds the XRC files (a source folder's xrc/); the layouts are
// the LayoutLookups() of the window classes that use them.
void CheckXrcLayouts(const std::filesystem::path& folder, const std::vector<XrcLayout>& layouts);

} // namespace kd::test
