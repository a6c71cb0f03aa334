#include "tools/catalogue/SyntheticCatalogue.h"

#include "platform/text/Cp1251.h"

namespace {

// A word of syllables, one for each decimal digit of n, so that every number
// has a word of its own.
std::string Word(std::uint32_t n)
{
    static const std::string kSyllables[] = {
        kd::Utf8ToCp1251("бо"), kd::Utf8ToCp1251("ва"), kd::Utf8ToCp1251("ги"), kd::Utf8ToCp1251("ду"),
        kd::Utf8ToCp1251("ке"), kd::Utf8ToCp1251("ло"), kd::Utf8ToCp1251("ма"), kd::Utf8ToCp1251("ни"),
        kd::Utf8ToCp1251("пу"), kd::Utf8ToCp1251("ре")};
    std::string word = kd::Utf8ToCp1251("Фа");
    do {
        word += kSyllables[n % 10];
        n /= 10;
    } while (n);
    return word;
}

// Film n's title starts with one of these in turn, so that each letter of
// the films alphabet holds a like share of a catalogue of any size; the last
// two land under "#".
const std::string& Initials()
{
    static const std::string initials = kd::Utf8ToCp1251("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ7Q");
    return initials;
}

} // namespace

std::string SyntheticCatalogue::FilmTitle(std::uint32_t n)
{
    return Initials()[n % Initials().size()] + kd::Utf8ToCp1251("-фильм ") + Word(n);
}

std::string SyntheticCatalogue::PersonName(std::uint32_t n)
{
    return Word(n) + kd::Utf8ToCp1251("в, Иван");
}

CatalogueSource SyntheticCatalogue::Make(std::uint32_t persons, std::uint32_t films, std::uint32_t awards)
{
    CatalogueSource source;
    source.stamp = 1.0;
    source.genres.push_back({8, kd::Utf8ToCp1251("Драма")});
    source.festivals.push_back({1, kd::Utf8ToCp1251("Фест"), kd::Utf8ToCp1251("Фестиваль"),
                                kd::Utf8ToCp1251("Город"), 0});
    source.nominations.push_back({kd::Utf8ToCp1251("Главный приз"), 0, 1});
    source.persons.reserve(persons);
    for (std::uint32_t p = 0; p < persons; ++p)
        source.persons.push_back({PersonName(p), "", p % 7 == 0, {}, {}, {1}});
    source.films.reserve(films);
    for (std::uint32_t f = 0; f < films; ++f) {
        CatalogueSource::Film film;
        film.titles.push_back({FilmTitle(f), true});
        film.year = 1900 + static_cast<int>(f % 120);
        film.countries = {static_cast<std::uint8_t>(1 + f % 20)};
        film.genres = {0};
        if (persons) {
            film.directors = {f % persons};
            film.actors = {(f * 7 + 1) % persons, (f * 13 + 2) % persons};
        }
        source.films.push_back(std::move(film));
    }
    for (std::uint32_t a = 0; a < awards && films; ++a)
        source.awards.push_back({a % films, 0, static_cast<std::uint16_t>(1950 + a % 50), 1, a % 3 == 0,
                                 kd::Utf8ToCp1251("Лауреат"), std::nullopt});
    return source;
}
