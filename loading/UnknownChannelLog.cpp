/*
 * Reports a channel that an expert delivers but does not list. The run log gets a note for every
 * kind of expert; a script expert with its log on also gets a ready XML line in its own log and
 * its additions file. GetExpertLogPath finds those files, and Append writes to them.
 */
#include "loading/UnknownChannelLog.h"

#include "core/CKdBinaryExpert.h"
#include "core/CKdScriptExpert.h"
#include "core/ExpertRunLog.h"
#include "core/XmlText.h"
#include "platform/archive/UniqueFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

void Append(const std::string& path, const std::string& text)
{
    // GetExpertLogPath returns an empty path when there is no log file to name; nothing is written
    // then.
    if (path.empty())
        return;
    // Paths are put together in Windows-1251, but the file is opened by its UTF-8 name.
    const kd::UniqueFile file = kd::OpenForAppending(kd::Cp1251ToUtf8(path));
    if (file)
        std::fputs(text.c_str(), file.get());
}

} // namespace

std::string GetExpertLogPath(const CKdExpert& expert, std::string_view extension, std::string_view sitesFolder,
                             std::string_view libsFolder)
{
    std::string_view folder;
    if (dynamic_cast<const CKdScriptExpert*>(&expert) != nullptr)
        folder = sitesFolder;
    else if (dynamic_cast<const CKdBinaryExpert*>(&expert) != nullptr)
        folder = libsFolder;
    else
        return {};
    return ExpertRunLog::ModulePath(folder, kd::ToLower(expert.GetModuleName()), "." + std::string(extension));
}

int LogUnknownChannel(const CKdExpert& expert, const std::string& name, std::uint16_t id, std::FILE* moduleLog,
                      std::FILE* runLog, std::string_view sitesFolder, std::string_view libsFolder)
{
    if (expert.ServesChannel(id))
        return 1;
    if (runLog != nullptr)
        std::fputs(kd::Format(kd::Utf8ToCp1251("Не зарегистрирован канал %s\n").c_str(), name.c_str()).c_str(),
                   runLog);
    if (dynamic_cast<const CKdScriptExpert*>(&expert) == nullptr || expert.GetLogSwitch() == 0)
        return 0;
    const std::string warning =
        kd::Utf8ToCp1251("Предупреждение: Не зарегистрирован канал. Добавьте строчку в kds-файл:\n");
    // The name is escaped because it becomes XML text; an ampersand in it would otherwise break
    // the description the line is pasted into.
    std::string line = kd::Format("      <Channel Id=\"%ld\">%s</Channel>\n", static_cast<long>(id),
                                  EscapeXmlText(name).c_str());
    // Works on the finished line, whose fixed part has no underscore, so only the name changes:
    // TV_1 becomes TV 1.
    kd::Replace(line, '_', ' ');
    if (moduleLog != nullptr) {
        std::fputs(warning.c_str(), moduleLog);
        std::fputs(line.c_str(), moduleLog);
    } else {
        // Warning and line go out in one call, so the file is opened once for both.
        Append(GetExpertLogPath(expert, "log", sitesFolder, libsFolder), warning + line);
    }
    Append(GetExpertLogPath(expert, "add", sitesFolder, libsFolder), line);
    return 0;
}
