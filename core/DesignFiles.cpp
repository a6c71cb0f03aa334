/*
 * Reads a design page as raw bytes and expands its placeholders. The search takes a refused file
 * for a missing one, so a page rejected in the chosen design still falls back to the default
 * design.
 */
#include "core/DesignFiles.h"

#include <fstream>
#include <iterator>

#include "platform/text/Cp1251.h"

std::optional<std::string> LoadDesignFile(const std::filesystem::path& path, const HtmlFolders& folders) {
    std::string text;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return std::nullopt;
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) { // the stream library throws on read errors
        return std::nullopt;
    }
    // An ordinary HTML comment passes, since "<!--" does not contain this sequence.
    if (text.find("<--") != std::string::npos)
        return std::nullopt;
    return ExpandHtmlPlaceholders(text, folders);
}

std::optional<std::string> FindDesignFile(std::string_view name, const HtmlFolders& folders) {
    for (const std::string* folder : {&folders.design, &folders.defaultDesign}) {
        const std::filesystem::path path = kd::Cp1251ToUtf8(*folder + std::string(name));
        if (std::optional<std::string> text = LoadDesignFile(path, folders))
            return text;
    }
    return std::nullopt;
}
