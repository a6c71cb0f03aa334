#include "shell/SettingsExport.h"

#include <fstream>
#include <system_error>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "shell/SettingsXmlWriter.h"

std::string SettingsExport::FileText(const SettingsFileParts& parts) const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n" +
                       SettingsXmlWriter(model_).GetSettingsXml(parts.database, parts.personal, parts.common);
    kd::Replace(text, "\n", "\r\n");
    return text;
}

bool SettingsExport::WriteFile(const std::filesystem::path& file, const SettingsFileParts& parts) const
{
    std::filesystem::path part = file;
    part += ".part";
    std::error_code ignored;
    try {
        const std::string text = FileText(parts);
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            if (!out)
                throw std::runtime_error("cannot write the settings file");
        }
        std::filesystem::rename(part, file);
        return true;
    } catch (...) {
        std::filesystem::remove(part, ignored);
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
