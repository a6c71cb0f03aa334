#pragma once
// The export of the settings into a file: the XML declaration and the
// Settings element in Windows-1251, every line feed written as CR LF.

#include <filesystem>
#include <string>

#include "shell/SettingsFileParts.h"
#include "shell/SettingsXmlModel.h"

class SettingsExport {
public:
    explicit SettingsExport(const SettingsXmlModel& model) : model_(model) {}

    // The file's bytes.
    std::string FileText(const SettingsFileParts& parts) const;

    // Writes the file, replacing one that is there. False when it could not
    // be written: then no part of the new file is left behind and an earlier
    // file at the path is kept.
    bool WriteFile(const std::filesystem::path& file, const SettingsFileParts& parts) const;

    // The export dialog's OK. An empty path shows "Необходимо указать полный
    // путь к файлу!" and gives false: the dialog stays open. Otherwise the
    // file is written in the busy state and the result is true: the dialog
    // closes, written or not.
    bool Run(const std::filesystem::path& file, const SettingsFileParts& parts) const;

private:
    const SettingsXmlModel& model_;
};
