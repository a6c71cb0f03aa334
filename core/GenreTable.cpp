/*
 * Builds the genre rows once from UTF-8 literals, converting them to Windows-1251 and splitting
 * their stems, and then answers lookups from that one list. A genre's id is not its position, so
 * lookups by id go through FindGenreRow to get the index that GenreTable::Row expects.
 */
#include "core/GenreTable.h"

#include <array>

#include "platform/text/Cp1251.h"

namespace {

// The rows as written in the sources (UTF-8), in table order.
struct SourceRow {
    std::uint8_t id;
    const char* plural;
    const char* singular;
    const char* english;
    const char* stems;
};

// The ids run from 1 to 22 without repeats, but not in order: id 12 is row 0 and id 9 is row 21. A
// row too many does not compile; a row too few would leave a zeroed entry with null text pointers,
// so kCount must change together with the list.
constexpr std::array<SourceRow, GenreTable::kCount> kSource{{
    {12, "Мелодрамы", "Мелодрама", "Romance", "мелодрама;романти;водевиль"},
    {8, "Драмы", "Драма", "Drama", "драма"},
    {17, "Триллеры", "Триллер", "Thriller", "триллер;трилер"},
    {18, "Ужасы", "Ужасы", "Horror", "ужасы;ужастик;фильм-ужасов"},
    {1, "Анимация", "Анимация", "Animation", "анимац;мульт"},
    {3, "Боевики", "Боевик", "Action", "боевик;каратэ;кунфу;остросюжет"},
    {4, "Вестерны", "Вестерн", "Western", "вестерн"},
    {6, "Детективы", "Детектив", "Crime", "детектив;криминал"},
    {16, "Семейные", "Семейный", "Family", "семейн;детск;детям;сказка"},
    {10, "Комедии", "Комедия", "Comedy", "комеди"},
    {21, "Нуар", "Нуар", "Film-Noir", "чёрный фильм;черный фильм;фильм-нуар;нуар"},
    {20, "Фэнтези", "Фэнтези", "Fantasy", "фэнтези"},
    {5, "Военные", "Война", "War", "воен;война"},
    {7, "Документальные", "Документальный", "Documentary", "документальн"},
    {11, "Короткометражные", "Короткометражный", "Short", "короткометраж"},
    {13, "Мистические", "Мистика", "Mystery", "мисти"},
    {14, "Музыкальные", "Музыкальный", "Musical", "музыкальн;мюзикл;музык;муз."},
    {15, "Приключения", "Приключения", "Adventure", "приключен"},
    {19, "Фантастика", "Фантастика", "Sci-Fi", "фантасти"},
    {22, "Эротика", "Эротика", "Adult", "эроти"},
    {2, "Биографические", "Биографический", "Biography", "биогр"},
    {9, "Исторические", "История", "History", "историч"},
}};

// Empty pieces are dropped, so "a;;b;" gives "a" and "b". Spaces are kept, which leaves a two-word
// stem in one piece.
std::vector<std::string> SplitStems(const std::string& stems) {
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start < stems.size()) {
        std::size_t end = stems.find(';', start);
        if (end == std::string::npos)
            end = stems.size();
        if (end > start)
            list.emplace_back(stems, start, end - start);
        // After the last stem this is one past the size, which ends the loop.
        start = end + 1;
    }
    return list;
}

std::vector<GenreRow> BuildRows() {
    std::vector<GenreRow> rows;
    rows.reserve(kSource.size());
    for (const SourceRow& source : kSource) {
        // The values follow the field order of GenreRow. The English name needs no conversion
        // because ASCII is the same in both encodings.
        GenreRow row{source.id,
                     kd::Utf8ToCp1251(source.plural),
                     kd::Utf8ToCp1251(source.singular),
                     source.english,
                     kd::Utf8ToCp1251(source.stems),
                     {}};
        row.stemList = SplitStems(row.stems);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

const std::vector<GenreRow>& GenreTable::Rows() {
    // The list never changes after this, so references and views into it stay valid until the
    // program's static objects are destroyed.
    static const std::vector<GenreRow> rows = BuildRows();
    return rows;
}

// The id is compared as an int: 268 finds nothing, whereas cut to one byte it would become 12.
int FindGenreRow(int id) {
    const std::vector<GenreRow>& rows = GenreTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string_view GenreName(int id) {
    const int index = FindGenreRow(id);
    // Row does no range check, so -1 must be caught here. The view points into the shared list and
    // copies nothing.
    return index < 0 ? std::string_view() : std::string_view(GenreTable::Row(index).singular);
}
