/*
 * Looks up a column's caption, default width and width key in one table, with the id as the index;
 * captions stand there in UTF-8 and are converted to Windows-1251 when asked for.
 */
#include "views/logic/ProgrammeColumns.h"

#include <array>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

enum class Suffix { None, TimeColumns, TitleColumn };

struct ColumnRow {
    const char* caption; // UTF-8
    int width;
    Suffix suffix;
};

// Row n belongs to id n + 1, so the order must follow the ids of the header.
constexpr std::array<ColumnRow, 12> kColumns {{
    {"Р", 25, Suffix::None},
    {"Загружено", 80, Suffix::None},
    {"Начало", 80, Suffix::TimeColumns},
    {"Канал", 100, Suffix::None},
    {"Категория", 100, Suffix::None},
    {"Название", 200, Suffix::TitleColumn},
    {"Год", 50, Suffix::None},
    {"Страна", 60, Suffix::None},
    {"Режиссёр", 100, Suffix::None},
    {"Регалии", 100, Suffix::None},
    {"Конец", 80, Suffix::TimeColumns},
    {"Длина", 60, Suffix::None},
}};

const ColumnRow* Find(std::uint32_t id)
{
    return ProgrammeColumns::IsKnown(id) ? &kColumns[id - 1] : nullptr;
}

} // namespace

std::string ProgrammeColumns::Caption(std::uint32_t id, bool movieColumns)
{
    if (id == kCategory && movieColumns)
        return kd::Utf8ToCp1251("Жанр");
    const ColumnRow* row = Find(id);
    return row == nullptr ? std::string() : kd::Utf8ToCp1251(row->caption);
}

int ProgrammeColumns::DefaultWidth(std::uint32_t id)
{
    const ColumnRow* row = Find(id);
    return row == nullptr ? 0 : row->width;
}

std::string ProgrammeColumns::WidthKey(std::uint32_t id, bool weekColumns, bool movieColumns)
{
    // The suffix lets a column keep one width per layout: id 3 gives "Column03w" or "Column03n",
    // id 6 "Column06m" or "Column06p", id 12 just "Column12". An unknown id still gets a key,
    // without a suffix.
    std::string key = kd::Format("Column%02ld", static_cast<long>(id));
    const ColumnRow* row = Find(id);
    if (row != nullptr && row->suffix == Suffix::TimeColumns)
        key += weekColumns ? "w" : "n";
    else if (row != nullptr && row->suffix == Suffix::TitleColumn)
        key += movieColumns ? "m" : "p";
    return key;
}
