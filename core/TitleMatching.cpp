#include "core/TitleMatching.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/CountryTable.h"
#include "platform/text/Cp1251.h"

namespace {

using ByteSet = std::array<bool, 256>;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

ByteSet MakeSet(std::string_view bytes) {
    ByteSet set{};
    for (const char c : bytes)
        set[Byte(c)] = true;
    return set;
}

// Built once from readable literals; read-only afterwards, so the job threads
// share them safely.
struct TitleTables {
    // Dropped from title keys. Unlike the country lookup's set it keeps ";".
    ByteSet titlePunctuation = MakeSet("~'!#$%^&*()_+-=[]{}\\|<>?/,.:`\"@ ");
    // Removed from the text before it is compared with country stems.
    ByteSet countryPunctuation = MakeSet("~'!#$%^&*()_+-=[]{}\\|<>?/,.:;`\"@ ");
    // A run of one of these is written once in a title key.
    ByteSet consonants = MakeSet(kd::Utf8ToCp1251("бвгджзклмнпрстфхцчшщ"));
    char smallYo = kd::Utf8ToCp1251("ё")[0];
    char smallYe = kd::Utf8ToCp1251("е")[0];
};

const TitleTables& Tables() {
    static const TitleTables tables;
    return tables;
}

} // namespace

void MakeTitleKey(std::string& title) {
    const TitleTables& t = Tables();
    std::size_t kept = 0;
    char previous = '\0';
    for (std::size_t i = 0; i < title.size(); ++i) {
        char c = kd::ToLower(title[i]);
        if (c == t.smallYo)
            c = t.smallYe;
        // The doubled-letter test looks at the lower-cased text, so a dropped
        // character still counts as the one before.
        const bool repeated = i > 0 && c == previous && t.consonants[Byte(c)];
        previous = c;
        if (repeated || t.titlePunctuation[Byte(c)])
            continue;
        title[kept++] = c;
    }
    title.resize(kept);
}

bool FindCountryCode(const std::string& text, std::uint8_t& code) {
    if (text.size() < 2)
        return false;
    const TitleTables& t = Tables();
    std::string stripped;
    stripped.reserve(text.size());
    for (const char c : text)
        if (!t.countryPunctuation[Byte(c)])
            stripped += c;
    // The names are compared with the text as given: callers pass it in lower
    // case already.
    for (const CountryRow& row : CountryTable::Rows()) {
        bool match = text == row.russianLower || text == row.englishLower;
        for (std::size_t s = 0; !match && s < row.stemList.size(); ++s)
            match = stripped == row.stemList[s];
        if (match) {
            code = row.code;
            return true;
        }
    }
    return false;
}

bool AnyTitleMatches(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    if (first.empty() || second.empty())
        return false;
    std::vector<std::string> secondKeys(second);
    for (std::string& key : secondKeys)
        MakeTitleKey(key);
    std::string key;
    for (const std::string& title : first) {
        key = title;
        MakeTitleKey(key);
        for (const std::string& other : secondKeys)
            if (key == other)
                return true;
    }
    return false;
}
