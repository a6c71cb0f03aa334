/*
 * Turns UTF-8 word lists and the genre and country tables into one shared object of Windows-1251
 * lookups. The first call to Get runs the constructor, which converts the lists, derives the type
 * words without a final dot, then builds edge positions, genre byte pairs, country skeletons and
 * character sets from them. These lookups narrow down a later comparison: a title's pair set goes
 * from PairsOf to MayOccur, and a country text is reduced by the same Skeleton that built the
 * stored set. The constructor's order matters, since some steps read what earlier ones filled.
 */
#include "core/TitleWordTables.h"

#include <algorithm>
#include <iterator>

#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"

namespace {

// The tables as written in the sources (UTF-8), entries in search order.

constexpr const char* kPresenterMarkers[] = {
    "представляет:", "представляют:", "представляет...", "представляют...", "на ren tv:",
};

constexpr const char* kTrailingMarkers[] = {
    "(dolby)", "премьера",
};

// The leading blank is part of an entry and keeps the numerals apart: a text ending in " ii" does
// not end in " i", and one ending in "21" does not end in " 1".
constexpr const char* kTrailingNumbers[] = {
    " 1", " 2", " 3", " i", " ii", " iii", "д-17", "д-13",
};

constexpr const char* kPhraseAdjectives[] = {
    "комедийном", "фантастическом", "историческом", "романтическом", "приключенческом", "драматическом",
    "мистическом", "эротическом", "политическом", "психологическом", "криминальном", "спортивном", "семейном",
    "короткометражном", "военном", "детективном", "черном", "\"черном\"", "документальном", "многосерийном",
    "биографическом", "сюрреалистическом", "музыкальном", "молодежном", "молодёжном", "остросюжетном",
    "семейном", "эксцентрическом", "познавательном", "любовном", "гангстерском", "пародийном", "сатирическом",
    "документально-познавательном", "научно-познавательном", "историко-биографическом", "анимационно-игровом",
    "авантюрном", "мультипликационном", "комедийной", "фантастической", "исторической", "романтической",
    "приключенческой", "драматической", "мистической", "эротической", "политической", "психологической",
    "криминальной", "спортивной", "семейной", "короткометражной", "военной", "детективной", "черной",
    "\"черной\"", "документальной", "многосерийной", "биографической", "сюрреалистической", "музыкальной",
    "молодежной", "молодёжной", "остросюжетной", "семейной", "эксцентрической", "познавательной", "любовной",
    "гангстерской", "пародийной", "сатирической", "документально-познавательной", "научно-познавательной",
    "историко-биографической", "анимационно-игровой", "авантюрной", "мультипликационной", "фильме-фэнтези",
    "докум.", "док.", "приключ.", "прикл.", "истор.", "историч.", "фантастич.", "мистич.", "эротич.",
    "полит.", "политич.", "психологич.", "кримин.", "романт.", "романтич.", "муз.",
};

// The bare "фильме" comes after the entries that begin with it, and "мелодраме" before "драме", so
// a search in list order tries the longer word first.
constexpr const char* kPhraseNouns[] = {
    "детективе", "мелодраме", "драме", "трагикомедии", "триллере", "боевике", "эротике", "вестерне",
    "мюзикле", "фэнтези", "киноромане", "киноновелле", "комедии", "фильме ужасов", "фильме для детей",
    "сказке", "фильме для малышей", "фильме-сказке", "фильме - сказке", "фильме-катастрофе",
    "фильме - катастрофе", "минисериале", "саге", "кинопритче", "притче", "телесериале", "сериале", "фильме",
    "т/се",
};

// The blank that ends "кино " belongs to the entry: a title beginning with "киноклуб" does not
// begin with it.
constexpr const char* kLeadingLabels[] = {
    "фильм на языке оригинала", "великие комики кино", "кино на стс", "кино ", "шедевры старого кино",
    "тнт-комедия", "комедия на стс", "мир индийского кино", "классика жанра", "премьера!", "премьера.",
    "золотая серия", "золотая серия. коллекция", "наше детское кино", "наше кино",
    "лучшие ленты отечественного кино", "путешествие в мир искусства", "детям:", "москва на все времена",
    "документальная камера", "киномарафон \"любимое кино\"", "дневной сеанс", "кино на коорт",
    "любимые комедии", "наше трофейное кино", "и это кино",
};

constexpr const char* kCutMarkers[] = {
    "фильм из цикла", "в перерыве", "фильм рассказывает", "по окончании", "из цикла", "из киноальманаха",
    "в ролях",
};

constexpr const char* kDirectorMarkers[] = {
    "). режиссер", "). режиссёр", ". режиссер ", ". режиссёр ", ". режиссер-", ". режиссёр-", "). реж.",
    ". реж. -", ". реж.:", ". реж:",
};

// A doubled backslash is one byte of text, so "х\\ф" holds three bytes once converted. An entry
// with a final "." also yields a form without it in typeWordsBare: "мульт." gives "мульт" there.
constexpr const char* kTypeWords[] = {
    "х.ф.", "х. ф.", "фильмы", "фильм", "х. т. ф.", "худ.фильмы", "худ.фильм", "худ. фильмы", "худ. фильм",
    "х.т.ф.", "х/ф", "х\\ф", "док. фильмы", "док. фильм", "док.фильмы", "док.фильм", "д. ф.", "д.ф.", "д/ф",
    "д\\ф", "д/фильмы", "д/фильм", "д\\фильм", "д\\фильмы", "фильм-детям", "фильмы - детям", "фильм - детям",
    "м. ф.", "мультфильмы", "мультфильм", "м/фильмы", "м/фильм", "м/ф", "м\\фильмы", "м\\фильм", "м.ф.",
    "м/сериалы", "м/сериал", "м\\сериалы", "м\\сериал", "мультсериалы", "мультсериал", "сериалы", "сериал",
    "т/с", "т\\с", "х/с", "х\\с", "х.с.", "х. с.", "художественные фильмы", "художественный фильм",
    "х/фильмы", "х/фильм", "минисериалы", "минисериал", "ч/б", "цв", "док. сериалы", "док. сериал",
    "док. т/с", "документальные сериалы", "документальный сериал", "телесериал", "документальные фильмы",
    "документальный фильм", "документальный т/с", "документальные т/с", "сборник мультфильмов", "телефильм",
    "с/м", "с\\м", "м/ф мультфильм", "м/ф мультфильмы", "с/м сборник мультфильмов",
    "мультфильмы для взрослых", "мультфильм для взрослых", "для взрослых", "мультипликационные фильмы",
    "мульт.",
};

constexpr const char* kServiceWords[] = {
    "премьера", "с", "повтор", "продолжение", "повторный показ", "стерео", "1 категория", "2 категория",
    "3 категория", "1 кат.", "2 кат.", "3 кат.", "заключительная серия", "окончание", "2 серии", "серия",
    "сер", "эпизод", "1 и 2", "заключительная серия", "заключительная", "продолжение фильма",
    "окончание фильма", "вып", "выпуск",
};

constexpr const char* kGenreNouns[] = {
    "фантастика", "детектив", "мелодрама", "драма", "трагикомедия", "ужасы", "триллер", "мистика", "боевик",
    "эротика", "вестерн", "мюзикл", "фэнтези", "кинороман", "киноновелла", "приключения", "комедия",
    "семейное кино", "фильм ужасов", "фильм для детей", "фильм для малышей", "фильм-сказка", "фильм - сказка",
    "фильм-катастрофа", "фильм - катастрофа", "сага", "кинопритча", "притча", "минисериал", "телесериал",
    "сказка", "сериал", "фильм",
};

constexpr const char* kGenreAdjectives[] = {
    "комедийный", "фантастический", "исторический", "романтический", "приключенческий", "драматический",
    "мистический", "эротический", "политический", "психологический", "криминальный", "спортивный", "семейный",
    "короткометражный", "военный", "детективный", "черный", "\"черный\"", "документальный", "многосерийный",
    "биографический", "сюрреалистический", "музыкальный", "молодежный", "молодёжный", "остросюжетный",
    "семейный", "эксцентрический", "познавательный", "любовный", "гангстерский", "пародийный", "сатирический",
    "документально-познавательный", "научно-познавательный", "историко-биографический", "анимационно-игровой",
    "авантюрный", "мультипликационный", "комедийная", "фантастическая", "историческая", "романтическая",
    "приключенческая", "драматическая", "мистическая", "эротическая", "политическая", "психологическая",
    "криминальная", "спортивная", "семейная", "короткометражная", "военная", "детективная", "черная",
    "\"черная\"", "документальная", "многосерийная", "биографическая", "сюрреалистическая", "музыкальная",
    "молодежная", "молодёжная", "остросюжетная", "семейная", "эксцентрическая", "познавательная", "любовная",
    "гангстерская", "пародийная", "сатирическая", "документально-познавательная", "научно-познавательная",
    "историко-биографическая", "анимационно-игровая", "авантюрная", "мультипликационная", "докум.", "док.",
    "приключ.", "прикл.", "истор.", "историч.", "фантастич.", "мистич.", "эротич.", "полит.", "политич.",
    "психологич.", "кримин.", "романт.", "романтич.", "муз.",
};

constexpr const char* kSeriesWords[] = {
    "с", "вып", "сер", "серия", "серии", "фильм", "эпизод", "выпуск", "выпуски", "ч", "часть", "части",
    "фильмы", "эпизоды",
};

// Longer words must go before their parts. "1 серия" loses the blank, then "серия", and leaves
// "1"; were "с" removed first, "1ерия" would remain and "серия" could no longer be found. The
// separators go first of all, which is why "т/с" is listed as "тс".
constexpr const char* kSeriesTextRemovals[] = {
    " ", ".", ",", "/", "\\", "-", "серия", "часть", "фильм", "эпизод", "сериал", "выпуск", "сер", "вып",
    "тс", "хф", "дф", "с", "ч", "я", "й",
};

// The 12-bit key of a byte pair: the low six bits of both bytes, which keep
// the lower-case Russian letters apart.
std::uint16_t PairKey(char first, char second) {
    // "аб" is 0xE0 0xE1 in Windows-1251, so its key is 0x20 << 6 | 0x21 = 0x821. Different bytes
    // can share a key ("ё" 0xB8 and "ш" 0xF8 both give 0x38), so equal keys do not prove equal
    // pairs: the filter may let a word through needlessly, but a collision never hides one.
    return static_cast<std::uint16_t>(((static_cast<unsigned char>(first) & 0x3F) << 6) |
                                      (static_cast<unsigned char>(second) & 0x3F));
}

template <std::size_t N>
TitleWordTables::Words Convert(const char* const (&source)[N]) {
    TitleWordTables::Words words;
    words.reserve(N);
    for (const char* entry : source)
        words.push_back(kd::Utf8ToCp1251(entry));
    return words;
}

} // namespace

const TitleWordTables& TitleWordTables::Get() {
    static const TitleWordTables tables;
    return tables;
}

// Members are initialised in the order the class declares them, so typeWords must stay declared
// before typeWordsBare, which copies it.
TitleWordTables::TitleWordTables()
    : presenterMarkers(Convert(kPresenterMarkers)),
      trailingMarkers(Convert(kTrailingMarkers)),
      trailingNumbers(Convert(kTrailingNumbers)),
      phraseAdjectives(Convert(kPhraseAdjectives)),
      phraseNouns(Convert(kPhraseNouns)),
      leadingLabels(Convert(kLeadingLabels)),
      cutMarkers(Convert(kCutMarkers)),
      directorMarkers(Convert(kDirectorMarkers)),
      typeWords(Convert(kTypeWords)),
      typeWordsBare(typeWords),
      serviceWords(Convert(kServiceWords)),
      genreNouns(Convert(kGenreNouns)),
      genreAdjectives(Convert(kGenreAdjectives)),
      seriesWords(Convert(kSeriesWords)),
      seriesTextRemovals(Convert(kSeriesTextRemovals)) {
    // Only one final dot goes: "х. ф." becomes "х. ф". The entries keep their positions, so
    // position i names the same type word in both lists.
    for (std::string& word : typeWordsBare)
        if (!word.empty() && word.back() == '.')
            word.pop_back();
    typeWordEdges = IndexEdges(typeWords);
    // Needs the dots gone already: by last byte, "д.ф." is filed under "." in the index above and
    // under "ф" in this one.
    typeWordBareEdges = IndexEdges(typeWordsBare);
    leadingLabelEdges = IndexEdges(leadingLabels);
    genreNounEdges = IndexEdges(genreNouns);
    genreAdjectiveEdges = IndexEdges(genreAdjectives);
    for (int c = 0; c < 256; ++c)
        lower_[c] = static_cast<unsigned char>(kd::ToLower(static_cast<char>(c)));
    for (const GenreRow& row : GenreTable::Rows()) {
        std::vector<GenreWord> words{{kd::ToLower(row.singular), {}}};
        for (const std::string& stem : row.stemList)
            words.push_back({stem, {}});
        // A word of n bytes gives n - 1 pairs. A word of a single byte gives none, and MayOccur
        // then lets it through.
        for (GenreWord& word : words)
            for (std::size_t i = 1; i < word.text.size(); ++i)
                word.pairs.push_back(PairKey(word.text[i - 1], word.text[i]));
        genreWords.push_back(std::move(words));
    }
    // Must be filled before the country loop below: Skeleton reads it, and with the table still
    // all false each skeleton would be an empty string.
    for (int c = 0; c < 256; ++c)
        letterOrDigit_[c] = kd::IsLetter(static_cast<char>(c)) || kd::IsDigit(static_cast<char>(c));
    for (const CountryRow& row : CountryTable::Rows()) {
        countrySkeletons_.insert(Skeleton(row.russianLower));
        countrySkeletons_.insert(Skeleton(row.englishLower));
        for (const std::string& stem : row.stemList)
            countrySkeletons_.insert(Skeleton(stem));
    }
    // A skeleton of 3 bytes sets bit 3, one of 70 bytes sets bit 63. The cap keeps the shift below
    // 64 and the cast makes it 64 bits wide; without them the shift would be undefined for long
    // skeletons.
    for (const std::string& skeleton : countrySkeletons_)
        skeletonLengths_ |= std::uint64_t{1} << std::min<std::size_t>(skeleton.size(), 63);

    // The split's Cyrillic set lacks the capital short i.
    for (const char c : kd::Utf8ToCp1251("АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯабвгдеёжзийклмнопрстуфхцчшщьыъэюя"))
        cyrillic_[Byte(c)] = true;
    for (const char c : kd::Utf8ToCp1251("абвгдеёжзийклмнопрстуфхцчшщьыъэюя"))
        russianLower_[Byte(c)] = true;
    // The tilde heads the listed set but never counts as punctuation.
    for (const char c : std::string_view("`!@#$%^&*()_+-=[]{}\\|<>?/,.:; "))
        punctuation_[Byte(c)] = true;
}

// Walking the list in order keeps the positions in a bucket ascending, so the search order
// survives: among the genre nouns, the bucket of first byte "т" starts with 4 ("трагикомедия"),
// then 6 ("триллер"). Positions are held in 16 bits, which limits a list to 65536 entries.
TitleWordTables::EdgeIndex TitleWordTables::IndexEdges(const Words& words) {
    EdgeIndex index;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // front() and back() are undefined on an empty string.
        if (words[i].empty())
            continue;
        index.byFirst[Byte(words[i].front())].push_back(static_cast<std::uint16_t>(i));
        index.byLast[Byte(words[i].back())].push_back(static_cast<std::uint16_t>(i));
    }
    return index;
}

// The 4096 possible keys are spread over 64 words of 64 bits: key 0x821 sets bit 33 of word 32.
// The text has to be in lower case like the genre words, since "А" (0xC0) and "а" (0xE0) give
// different keys.
TitleWordTables::PairSet TitleWordTables::PairsOf(std::string_view text) {
    PairSet set{};
    for (std::size_t i = 1; i < text.size(); ++i) {
        const std::uint16_t key = PairKey(text[i - 1], text[i]);
        set[key >> 6] |= std::uint64_t{1} << (key & 63);
    }
    return set;
}

// A necessary condition only, as the pairs may lie apart: "гага са" has "са", "аг" and "га" but
// not "сага". A true result still needs a search; false rules the word out.
bool TitleWordTables::MayOccur(const GenreWord& word, const PairSet& pairs) {
    return std::all_of(word.pairs.begin(), word.pairs.end(),
                       [&pairs](std::uint16_t key) { return (pairs[key >> 6] >> (key & 63)) & 1; });
}

std::string TitleWordTables::Skeleton(std::string_view text) const {
    std::string skeleton;
    for (const char c : text)
        if (letterOrDigit_[Byte(c)])
            skeleton += c;
    return skeleton;
}

// The length is tested before the skeleton is built, so a text whose count of letters and digits
// fits no country needs no string. "(сша)" counts 3 and goes on only if bit 3 is set. Case is
// kept, so the text must be in lower case. True means only that the lookup is worth running,
// because the lookup also compares punctuation that the skeletons leave out.
bool TitleWordTables::MayNameCountry(std::string_view text) const {
    const auto letters = std::count_if(text.begin(), text.end(), [this](char c) { return letterOrDigit_[Byte(c)]; });
    const auto lengthBit = std::min<std::size_t>(static_cast<std::size_t>(letters), 63);
    return ((skeletonLengths_ >> lengthBit) & 1) != 0 && countrySkeletons_.count(Skeleton(text)) != 0;
}

// Compares whole words byte for byte, without folding case; an empty list gives false.
bool IsOneOf(std::string_view word, const TitleWordTables::Words& entries) {
    return std::any_of(entries.begin(), entries.end(), [word](const std::string& entry) { return entry == word; });
}
