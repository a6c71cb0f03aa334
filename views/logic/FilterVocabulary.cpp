/*
 * Turns numeric codes into display names. Marks, load states and columns come from local tables
 * that are converted from UTF-8 once, on the first call, and read through a bounds-checked lookup;
 * genres and countries come from the core tables, with code 0 answered here.
 */
#include "views/logic/FilterVocabulary.h"

#include <array>
#include <vector>

#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"

namespace {

// N comes from the vocabulary's count constant. A name too many does not compile, but one too few
// leaves a null pointer in the array, so count and names must change together.
template <std::size_t N>
std::vector<std::string> Converted(const std::array<const char*, N>& utf8)
{
    std::vector<std::string> texts;
    for (const char* text : utf8)
        texts.push_back(kd::Utf8ToCp1251(text));
    return texts;
}

std::string At(const std::vector<std::string>& texts, long index)
{
    // The sign is tested before the cast, since -1 as an unsigned value would be huge.
    return index >= 0 && static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)]
                                                                       : std::string();
}

} // namespace

std::string GetMarkName(long value)
{
    static const std::vector<std::string> names = Converted(std::array<const char*, kMarkCount> {
        "Без метки", "Обязательно посмотреть!", "Хорошая передача", "Неплохая передача", "Такая себе передача",
        "Повтор ранее отмеченного", "Автоматически выделенные"});
    return At(names, value);
}

std::string GetLoadStateName(long value)
{
    static const std::vector<std::string> names = Converted(std::array<const char*, kLoadStateCount> {
        "Не загружавшиеся", "В очереди", "В процессе", "Не найденные", "С ошибками", "С рецензиями", "С анонсами",
        "С рекомендациями", "С комментариями"});
    return At(names, value);
}

std::string GetColumnName(long id)
{
    static const std::vector<std::string> names = Converted(std::array<const char*, kColumnCount> {
        "Рейтинг", "Состояние загрузки", "Время начала", "Канал", "Категория", "Название", "Год", "Страны",
        "Режиссёры", "Регалии", "Время завершения", "Длительность"});
    // Column ids start at 1: id 1 reads entry 0, id 12 entry 11, and id 0 becomes -1 and gives an
    // empty text.
    return At(names, id - 1);
}

std::string GetFilterGenreName(long code)
{
    static const std::string none = kd::Utf8ToCp1251("неопределённый");
    if (code == 0)
        return none;
    const int row = code > 0 && code <= 255 ? FindGenreRow(static_cast<int>(code)) : -1;
    return row < 0 ? std::string() : GenreTable::Row(row).plural;
}

std::string GetFilterCountryName(long code)
{
    static const std::string none = kd::Utf8ToCp1251("неизвестная");
    if (code == 0)
        return none;
    // Codes are limited to the table's range before the lookup, which also keeps the narrowing to
    // int from changing them.
    const CountryRow* row = code > 0 && code <= CountryTable::kCount ? CountryTable::Find(static_cast<int>(code)) : nullptr;
    return row == nullptr ? std::string() : row->russian;
}
