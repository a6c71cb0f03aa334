#pragma once
// The files of the window design: the pages and style sheets of the panes
// and dialogs, looked up in the chosen design first and in the default design
// after it. Texts are Windows-1251, as stored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/HtmlDocument.h"

// The file's text with its placeholders expanded; nullopt when the file
// cannot be read or holds "<--".
std::optional<std::string> LoadDesignFile(const std::filesystem::path& path, const HtmlFolders& folders);

// The design file of that name from the chosen design, else from the default
// design; nullopt when neither gives it.
std::optional<std::string> FindDesignFile(std::string_view name, const HtmlFolders& folders);
