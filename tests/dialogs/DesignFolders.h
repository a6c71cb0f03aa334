#pragma once
// The folders of the window design for dialog tests: the design the program
// ships, straight from the source tree.

#include "core/HtmlDocument.h"

namespace kd::test {

inline HtmlFolders DesignFolders()
{
    HtmlFolders folders;
    folders.defaultDesign = KADRUM_SOURCE_DIR "/data/Design/Default/";
    folders.design = folders.defaultDesign;
    return folders;
}

} // namespace kd::test
