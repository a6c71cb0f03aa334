/*
 * Turns an errno value into a short Russian reason by table lookup, with a numbered text as the
 * fallback; the error_code overload passes its value to the same path.
 */
#include "core/SystemErrorText.h"

#include <cerrno>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

const char* KnownText(int error)
{
    // Null tells SystemErrorText that there is no fixed text, so a new case needs no other change.
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES: return "доступ запрещён";
    case EPERM: return "операция не разрешена";
    case EISDIR: return "это папка";
    case ENOTDIR: return "часть пути не является папкой";
    case EEXIST: return "файл уже существует";
    case ENOTEMPTY: return "папка не пуста";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена квота на диске";
    case EROFS: return "диск доступен только для чтения";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case EIO: return "ошибка ввода-вывода";
    case ENOMEM: return "не хватает памяти";
    case EINVAL: return "недопустимое имя или значение";
    case EXDEV: return "файл на другом диске";
    default: return nullptr;
    }
}

} // namespace

std::string SystemErrorText(int error)
{
    // The literals are UTF-8 and are converted here, once for the whole table.
    if (const char* known = KnownText(error))
        return kd::Utf8ToCp1251(known);
    // The format is converted before the number goes in; "%d" is ASCII and survives unchanged.
    return kd::Format(kd::Utf8ToCp1251("системная ошибка %d").c_str(), error);
}

std::string SystemErrorText(const std::error_code& code)
{
    // Both categories carry errno values on this system.
    return SystemErrorText(code.value());
}
