/*
 * Keeps the log of one expert run in a file named after its module. The constructor decides
 * whether there is a file at all, and the writing methods then work on that one handle until the
 * object is destroyed.
 */
#include "core/ExpertRunLog.h"

#include "core/LogFile.h"
#include "core/TvDate.h"
#include "modules/include/KadrumModule.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"

void LogExpertResult(std::FILE* file, std::int32_t code)
{
    const char* line = nullptr;
    switch (code) {
    case KD_RESULT_SUCCESS: line = "Выход: Загрузка завершена успешно."; break;
    case KD_RESULT_MISSING: line = "Выход: Загрузка завершена из-за нехватки информации."; break;
    case KD_RESULT_POSTPONED: line = "Выход: Загрузка отложена."; break;
    case KD_RESULT_ERROR: line = "Выход: Загрузка прервана из-за произошедшей ошибки."; break;
    case KD_RESULT_NOT_RECOGNISED:
        line = "Выход: Загрузка прервана из-за невозможности распознать данные.";
        break;
    case KD_RESULT_CANCELLED: line = "Выход: Загрузка прервана пользователем."; break;
    // Leaves before the null `line` could reach the conversion.
    default: return;
    }
    WriteLogLine(file, kd::Utf8ToCp1251(line));
}

ExpertRunLog::ExpertRunLog(bool on, std::string_view folder, std::string_view module)
{
    if (!on)
        return;
    const std::string path = ModulePath(folder, module, ".log");
    if (!path.empty())
        file_ = kd::OpenForAppending(kd::Cp1251ToUtf8(path));
}

void ExpertRunLog::Start(std::string_view message)
{
    // The test spares reading the clock and building the text when no log is open.
    if (file_)
        WriteLogLine(file_.get(), FormatLogLineStart(CurrentTime()) + std::string(message));
}

void ExpertRunLog::Line(std::string_view text)
{
    WriteLogLine(file_.get(), text);
}

void ExpertRunLog::Exit(std::int32_t code)
{
    LogExpertResult(file_.get(), code);
}

std::string ExpertRunLog::ModulePath(std::string_view folder, std::string_view module,
                                     std::string_view extension)
{
    if (!kd::IsPlainFileName(module))
        return {};
    // The cut counts characters and does not look for a dot: "import.dll" gives "import", but
    // "run.so" gives "ru". For names shorter than four characters the unsigned subtraction would
    // wrap, so they give an empty base.
    const std::string_view base = module.substr(0, module.size() >= 4 ? module.size() - 4 : 0);
    return std::string(folder) + std::string(base) + std::string(extension);
}
