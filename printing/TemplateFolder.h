#pragma once
// The templates of one kind in their folder: every description file with
// the kind's extension (in any case, as the files may come from Windows),
// folders skipped, in name order, each loaded; one that does not load is
// left out. Folders and paths are Windows-1251 texts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TemplateFolder {
public:
    static constexpr std::string_view kExportExtension = ".kdx";
    static constexpr std::string_view kPrintExtension = ".kdp";
    static constexpr std::string_view kCoverExtension = ".kdd";

    // The paths of the folder's description files.
    static std::vector<std::string> Files(const std::string& folder, std::string_view extension);

    template <class Template>
    static std::vector<std::unique_ptr<Template>> Load(const std::string& folder, std::string_view extension)
    {
        std::vector<std::unique_ptr<Template>> templates;
        for (const std::string& path : Files(folder, extension)) {
            auto loaded = std::make_unique<Template>();
            if (loaded->LoadDescription(path))
                templates.push_back(std::move(loaded));
        }
        return templates;
    }
};
