/*
 * Builds the whole settings text in memory, then hands it to an atomic file write, with Run adding
 * the path check and the busy state around both.
 */
#include "shell/SettingsExport.h"

#include <cstdint>
#include <span>

#include "core/ShowMessageBox.h"
#include "platform/archive/DiskFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "shell/SettingsXmlWriter.h"

std::string SettingsExport::FileText(const SettingsFileParts& parts) const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n" +
                       SettingsXmlWriter(model_).GetSettingsXml(parts.database, parts.personal, parts.common);
    // Done on the finished text, so that line feeds inside the Settings element are converted
    // along with the one after the declaration.
    kd::Replace(text, "\n", "\r\n");
    return text;
}

bool SettingsExport::WriteFile(const std::filesystem::path& file, const SettingsFileParts& parts) const
{
    try {
        // An exception while the text is built ends the export before the file is touched.
        const std::string text = FileText(parts);
        kd::DiskFile::WriteAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return true;
    } catch (...) {
        return false;
    }
}

bool SettingsExport::Run(const std::filesystem::path& file, const SettingsFileParts& parts) const
{
    if (file.empty()) {
        ShowMessageBox(kd::Utf8ToCp1251("Необходимо указать полный путь к файлу!"), kMbIconExclamation);
        return false;
    }
    model_.app.SetBusy(true);
    WriteFile(file, parts);
    model_.app.SetBusy(false);
    return true;
}
