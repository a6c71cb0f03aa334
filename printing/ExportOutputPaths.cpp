/*
 * Proposes the file or folder where an export starts and keeps the user's last choices in the
 * settings. StartFile and StartFolder prefer the remembered folder and fall back to the given
 * Export folder. The Remember methods store what the next start reads, so they belong after a
 * successful export.
 */
#include "printing/ExportOutputPaths.h"

#include <ctime>

#include "core/RegistrySettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/StringOps.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportParams.h"

namespace {

namespace rs = RegistrySettings;

std::string DayText(std::time_t day)
{
    std::tm fields {};
    // The day is read in universal time, so the local time zone cannot shift the date: 1710115200
    // gives "11.03.2024". tm_mon counts from 0 and tm_year from 1900.
    gmtime_r(&day, &fields);
    return kd::Format("%02d.%02d.%04d", fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
}

std::string WithSeparator(std::string folder)
{
    // An empty folder stays empty, since a lone separator would turn it into the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string ExportOutputPaths::Days(const ExportParams& params)
{
    const std::string first = DayText(params.FirstDay);
    return params.LastDay == params.FirstDay ? first : first + "-" + DayText(params.LastDay);
}

std::string ExportOutputPaths::FileName(const CKdExportTemplate& chosen, const ExportParams& params)
{
    std::string name = kd::Trimmed(chosen.GetTitle());
    // The title "News: a/b" becomes "News_ a_b". The cast matters for Windows-1251: where char is
    // signed, Cyrillic letters are negative and would be replaced as control characters.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|'
            || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    // A title that is empty after trimming gives the days alone, without a leading blank.
    name += (name.empty() ? "" : " ") + Days(params);
    if (!chosen.GetFileExt().empty())
        name += "." + chosen.GetFileExt();
    return name;
}

std::string ExportOutputPaths::StartFile(const kd::SettingsStore& settings, const std::string& exportFolder,
                                         const CKdExportTemplate& chosen, const ExportParams& params)
{
    const std::string last = rs::PathExportAll.Read(settings);
    return WithSeparator(last.empty() ? exportFolder : last) + FileName(chosen, params);
}

std::string ExportOutputPaths::StartFolder(const kd::SettingsStore& settings, const std::string& exportFolder,
                                           const ExportParams& params)
{
    const std::string last = rs::PathExportJtv.Read(settings);
    // Without a remembered folder, "/k/Export" and the single day 11.03.2024 give "/k/Export/JTV
    // 11.03.2024/".
    return WithSeparator(last.empty() ? WithSeparator(exportFolder) + "JTV " + Days(params) : last);
}

void ExportOutputPaths::RememberFile(kd::SettingsStore& settings, const std::string& path)
{
    // The separator is kept, so "/out/a.htm" stores "/out/". A path without one names no folder
    // and leaves the remembered one alone.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        rs::PathExportAll.Write(settings, path.substr(0, slash + 1));
}

void ExportOutputPaths::RememberFolder(kd::SettingsStore& settings, const std::string& folder)
{
    rs::PathExportJtv.Write(settings, WithSeparator(folder));
}

ExportOutputPaths::Template ExportOutputPaths::LastTemplate(const kd::SettingsStore& settings)
{
    return {rs::ExportTemplate.Read(settings), rs::ExportMode.Read(settings)};
}

void ExportOutputPaths::RememberTemplate(kd::SettingsStore& settings, const Template& chosen)
{
    rs::ExportTemplate.Write(settings, chosen.line);
    rs::ExportMode.Write(settings, chosen.mode);
}
