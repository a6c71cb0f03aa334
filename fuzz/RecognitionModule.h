#pragma once
// What the fuzz targets of the recognition module share: the module the
// build made, bound once; its modules folder with an alias file; and the
// check that a listing it wrote keeps the layout of the text listings.

#include <filesystem>
#include <string_view>

#include "platform/module/ModuleLibrary.h"

namespace kd::fuzz {

class ListingFuzzWorld;

// The build's recognition module; fails when it cannot be bound.
const kd::ModuleLibrary& RecognitionModule();

// A modules folder whose alias file names the world's subscribed channel
// "first.tv" and its parent channel "parent.tv", as names and as XMLTV ids.
std::filesystem::path WriteModulesFolder(const ListingFuzzWorld& world);

// Fails unless the file is the format line, an empty line, then blocks
// separated by single empty lines, each a first line that does not begin
// with a tab followed by lines that do, every line ending in CR LF.
void CheckListingLayout(const std::filesystem::path& file, std::string_view formatLine);

} // namespace kd::fuzz
