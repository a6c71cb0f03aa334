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

    // What a byte of a title becomes in its key (lower case, ё as е) and
    // what the key does with it (bit 0: dropped, bit 1: a consonant): the key
    // maker reads one entry of each per byte.
    static constexpr unsigned char kDropped = 1;
    static constexpr unsigned char kConsonant = 2;
    std::array<unsigned char, 256> keyByte{};
    std::array<unsigned char, 256> kind{};

    TitleTables() {
        for (int b = 0; b < 256; ++b) {
            char c = kd::ToLower(static_cast<char>(b));
            if (c == smallYo)
                c = smallYe;
            keyByte[b] = Byte(c);
            kind[b] = titlePunctuation[Byte(c)] ? kDropped : consonants[Byte(c)] ? kConsonant : 0;
        }
    }
};

const TitleTables& Tables() {
    static const TitleTables tables;
    return tables;
}

} // namespace

void MakeTitleKey(std::string& title) {
    const TitleTables& t = Tables();
    char* const text = title.data();
    const std::size_t size = title.size();
    std::size_t kept = 0;
    // No consonant is byte 0: the first byte is never a repeat.
    unsigned char previous = 0;
    // Without branches, which the mix of letters would defeat: every byte is
    // written and only the kept ones advance.
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char byte = Byte(text[i]);
        const unsigned char c = t.keyByte[byte];
        const unsigned kind = t.kind[byte];
        // The doubled-letter test looks at the lower-cased text, so a dropped
        // character still counts as the one before.
        const unsigned repeated = (kind >> 1) & static_cast<unsigned>(c == previous);
        previous = c;
        text[kept] = static_cast<char>(c);
        kept += ((kind | repeated) & 1u) ^ 1u;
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
