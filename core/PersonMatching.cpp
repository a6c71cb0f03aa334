/*
 * Turns person names into phonetic keys and decides whether two names match in spite of spelling,
 * word order and abbreviation. MakePersonKeys rearranges a whole name and cuts it into words,
 * NormalizePersonName reduces each word to a code plus possible initials, and MatchNameKeyArrays
 * pairs the keys of two names through CompareCodes or through the initials. The letter tables
 * behind this sit in one constant object that the first use builds. The remaining functions
 * reorder "Surname, Names" texts and split lists of names without touching keys.
 */
#include "core/PersonMatching.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

using ByteSet = std::array<bool, 256>;
using ByteMap = std::array<char, 256>;

// Where char is signed, 'А' (0xC0) reads as -64 and would index before the table; the cast keeps
// the index within 0 to 255.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// One flag per byte value makes a membership test a single array read. It works for one-byte text,
// hence the W around the literals.
ByteSet MakeSet(std::string_view bytes) {
    ByteSet set{};
    for (const char c : bytes)
        set[Byte(c)] = true;
    return set;
}

// Maps each byte of from to the byte at the same position of to; other bytes
// map to '\0'.
ByteMap MakeMap(std::string_view from, std::string_view to) {
    ByteMap map{};
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        map[Byte(from[i])] = to[i];
    // A '\0' entry doubles as "no replacement" where the map is read, so the target bytes must not
    // include it.
    return map;
}

// The literals are UTF-8 while names are Windows-1251. After the conversion each Russian letter is
// one byte, which the byte tables and the position pairing in MakeMap rely on.
std::string W(std::string_view utf8) { return kd::Utf8ToCp1251(utf8); }

// Upper-case letters the phonetic pass names (Windows-1251).
constexpr char kA = '\xC0'; // А
constexpr char kV = '\xC2'; // В
constexpr char kG = '\xC3'; // Г
constexpr char kD = '\xC4'; // Д
constexpr char kShortI = '\xC9'; // Й
constexpr char kS = '\xD1'; // С
constexpr char kT = '\xD2'; // Т
constexpr char kU = '\xD3'; // У
constexpr char kKh = '\xD5'; // Х
constexpr char kCh = '\xD7'; // Ч
constexpr char kYu = '\xDE'; // Ю

// A word equal to variant or to common is coded as common. The initials are added to those the
// phonetic pass finds, for short forms that begin with another letter: "РОБЕРТ" is coded as "БОБ"
// but keeps "Р".
struct NameVariant {
    std::string variant;
    std::string common;
    std::string initials;
};

// Built once from readable literals; read-only afterwards, so the job threads
// share them safely.
struct PersonTables {
    // Ъ and Ь are left out, so they vanish before coding: "ИГОРЬ" is handled as "ИГОР".
    ByteSet letters = MakeSet(W("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЭЮЯ"));
    ByteSet vowels = MakeSet(W("АЕЁИОУЫЭЮЯ"));
    // After У these turn the У into В.
    ByteSet vowelsAfterU = MakeSet(W("АЕИОЫЭ"));
    // Read in two places: for the extra initial of a word's first letter, and to devoice the
    // previous letter.
    ByteMap voiceless = MakeMap(W("БДВГ"), W("ПТФК"));
    // A voiced letter before one of these loses its voice; the blank stands
    // for the end of the word.
    ByteSet devoicing = MakeSet(W("ПСТКБВГДЖЗФХЦЧШЩ "));
    // Pairs by position: З and Ц become С; Ж, Ш and Щ become Ч.
    ByteMap sibilant = MakeMap(W("ЗЦЖШЩ"), W("ССЧЧЧ"));
    std::vector<NameVariant> variants = MakeVariants();

    // What the key maker looks for in the name text.
    std::array<std::string, 14> particles{W("Ди"), W("Дэ"), W("Де"), W("ди"), W("дэ"), W("де"), W("Ля"),
                                          W("Ле"), W("Ли"), W("Ла"), W("ля"), W("ле"), W("ли"), W("ла")};
    std::array<std::string, 3> spelledLetters{W("си"), W("эс"), W("эйч")};
    std::string mac = W("мак");
    std::string prefixJu = W("ДЖУ");
    std::string endAnd = W("АНД");
    std::string endAnt = W("АНТ");
    std::string initialsJu = W("ТЖ");
    std::string initialsVF = W("ВФ");
    std::string initialsKhK = W("ХК");
    char smallYo = W("ё")[0];
    char smallYe = W("е")[0];

    // Each row holds variant, common form and extra initials. A row may map a word to itself just
    // to add initials, as "ХОСЕ" does with "ЧТЖ". Changing a row changes the keys of the names it
    // covers, and so their match with stored keys.
    static std::vector<NameVariant> MakeVariants() {
        static constexpr std::array<std::array<std::string_view, 3>, 48> kRows{{
            {"СИ", "СИ", "К"},
            {"ЭС", "ЭС", "С"},
            {"ЭЙЧ", "ЭЙЧ", "К"},
            {"АБЕЛ", "ЭЙБЛ", ""},
            {"АНДРОН", "АНДРЕЙ", ""},
            {"БРЭДЛИ", "БРЭД", ""},
            {"БРЕДЛИ", "БРЭД", ""},
            {"АЛЕКСАНДЕР", "АЛЕКС", ""},
            {"ОЛЕКСАНДР", "АЛЕКС", ""},
            {"АЛЕКСАНДР", "АЛЕКС", ""},
            {"ВЛАДИМИР", "ВЛАД", ""},
            {"ВЛАДИСЛАВ", "ВЛАД", ""},
            {"ГРЭХАМ", "ГРЭМ", ""},
            {"ГРЭХЕМ", "ГРЭМ", ""},
            {"ГРЭХЭМ", "ГРЭМ", ""},
            {"ГРЕХАМ", "ГРЭМ", ""},
            {"ГРЕХЕМ", "ГРЭМ", ""},
            {"ГРЕХЭМ", "ГРЭМ", ""},
            {"ДАГЛАС", "ДАГ", ""},
            {"ДУГЛАС", "ДАГ", ""},
            {"ДЭЙВИД", "ДЭВ", ""},
            {"ДЭВИД", "ДЭВ", ""},
            {"ДЭЙВ", "ДЭВ", ""},
            {"ДЕНИЕЛ", "ДЭН", ""},
            {"ДЕНИЭЛ", "ДЭН", ""},
            {"ДЭНИЕЛ", "ДЭН", ""},
            {"ДЭНИЭЛ", "ДЭН", ""},
            {"ДЕННИ", "ДЭН", ""},
            {"ДЭННИ", "ДЭН", ""},
            {"ДЖОУИ", "ДЖОЙ", ""},
            {"ДОНАЛЬД", "ДОН", ""},
            {"ДОНАЛД", "ДОН", ""},
            {"ИСААК", "АЙЗЕК", ""},
            {"ИСАК", "АЙЗЕК", ""},
            {"КРИСТОФЕР", "КРИС", ""},
            {"МИКАЭЛ", "МИК", ""},
            {"МИХАЭЛ", "МИК", ""},
            {"МИШЕЛ", "МИК", ""},
            {"МАЙКЛ", "МИК", ""},
            {"МАЙК", "МИК", "Р"},
            {"РЕДЖИНАЛЬД", "РЕДЖИ", ""},
            {"РОБЕРТ", "БОБ", "Р"},
            {"РОБЕР", "БОБ", "Р"},
            {"СТИВЕН", "СТИВ", ""},
            {"ТОУБ", "ТОБИ", ""},
            {"УЛРИХ", "УЛИ", ""},
            {"ХОСЕ", "ХОСЕ", "ЧТЖ"},
            {"ЧАРЛЗ", "ЧАК", ""},
        }};
        std::vector<NameVariant> variants;
        variants.reserve(kRows.size());
        for (const auto& row : kRows)
            variants.push_back({W(row[0]), W(row[1]), W(row[2])});
        return variants;
    }
};

// A function-local static is initialised exactly once even when several threads arrive together;
// the others wait until it is ready.
const PersonTables& Tables() {
    static const PersonTables tables;
    return tables;
}

// The character at pos, or '\0' at and past the end: the working text of the
// key maker may be read past its end, and such a position must read as the
// terminator, never as a blank.
char At(const std::string& text, int pos) {
    return pos >= 0 && static_cast<std::size_t>(pos) < text.size() ? text[static_cast<std::size_t>(pos)] : '\0';
}

// Keeps a particle or spelled letter from being found inside a word, such as "ди" in "Надин".
bool StartsWord(const std::string& text, int pos) { return pos == 0 || At(text, pos - 1) == ' '; }

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void AppendIfAbsent(std::string& initials, char c) {
    if (initials.find(c) == std::string::npos)
        initials += c;
}

// Both parts of a key without copying them.
void SplitKey(std::string_view key, std::string_view& code, std::string_view& initials) {
    const std::size_t tab = key.find('\t');
    if (tab == std::string_view::npos) {
        code = key;
        initials = {};
    } else {
        code = key.substr(0, tab);
        initials = key.substr(tab + 1);
    }
}

// Walks both codes in step and allows a single repair. "ABD" against "ABCD" stops at D and C, sees
// D next in the second code, skips C and returns 1. Swapped neighbours count as two differences:
// "AB" against "BA" returns 2.
int CompareCodes(std::string_view s, std::string_view u) {
    const std::size_t sn = s.size();
    const std::size_t un = u.size();
    std::size_t i = 0;
    std::size_t j = 0;
    bool differs = false;
    while (i < sn) {
        // The second code is used up. One surplus character is the single allowed difference,
        // unless a repair was already made.
        if (j >= un)
            return differs ? 2 : (sn - i == 1 ? 1 : 2);
        if (s[i] == u[j]) {
            ++i;
            ++j;
            continue;
        }
        if (differs)
            return 2;
        // Past the end reads as a blank.
        const char s1 = i + 1 < sn ? s[i + 1] : ' ';
        const char u1 = j + 1 < un ? u[j + 1] : ' ';
        // The next character of s fits here, so s[i] is taken as inserted. Both the surplus and
        // the fitting character are passed, hence two steps in s and one in u.
        if (s1 == u[j]) {
            i += 2;
            j += 1;
        } else if (u1 == s[i]) {
            i += 1;
            j += 2;
        } else if (s1 == u1) {
            // The characters after the mismatch agree, so this one counts as replaced. The blank
            // read past the end lets a replaced last character pass too: "ABC" against "ABD"
            // returns 1.
            i += 1;
            j += 1;
        } else {
            return 2;
        }
        differs = true;
    }
    if (j >= un)
        return differs ? 1 : 0;
    // The second code still has characters left, which would be a further difference after the
    // repair.
    if (differs)
        return 2;
    return un - j == 1 ? 1 : 2;
}

// The point marks an abbreviated word and is no part of its sound, so it is taken off before codes
// are compared with initials.
std::string_view WithoutPoint(std::string_view code, bool& hadPoint) {
    hadPoint = !code.empty() && code.back() == '.';
    return hadPoint ? code.substr(0, code.size() - 1) : code;
}

} // namespace

// Reduces the word to known letters, swaps in the common form, then codes letter by letter.
// "Роберт" becomes "БОБ" with initial Р; the first Б adds П and Б, О becomes А, and the last Б is
// devoiced to П, giving "БАП", a tab and "РПБ".
std::string NormalizePersonName(const std::string& name) {
    const PersonTables& t = Tables();
    // Sized for the longest possible result and cut back afterwards, since dropped characters can
    // only shorten it.
    std::string word(name.size(), ' ');
    std::size_t size = 0;
    for (const char c : name) {
        const char upper = kd::ToUpper(c);
        if (t.letters[Byte(upper)])
            word[size++] = upper;
    }
    // Words of digits or punctuation end here, so the code below may rely on word[0].
    if (size == 0)
        return {};
    word.resize(size);

    std::string initials;
    initials.reserve(8);
    const auto equals = [&word](const std::string& form) {
        return form.size() == word.size() && form[0] == word[0] && form == word;
    };
    // The first matching row wins. "ВЛАД" stops at the "ВЛАДИМИР" row through its common form.
    for (const NameVariant& row : t.variants) {
        if (equals(row.variant) || equals(row.common)) {
            word = row.common;
            initials = row.initials;
            break;
        }
    }
    // Lets "ДЖУЛИЯ" get the same code as "ЮЛИЯ", while Т and Ж stay possible initials.
    if (word.compare(0, t.prefixJu.size(), t.prefixJu) == 0) {
        word.replace(0, t.prefixJu.size(), 1, kYu);
        initials += t.initialsJu;
    }
    // "РОЛАНД" and "РОЛАНТ" both become "РОЛАН". The Й test is an alternative, so at most one
    // letter is cut.
    if (EndsWith(word, t.endAnd) || EndsWith(word, t.endAnt))
        word.pop_back();
    else if (!word.empty() && word.back() == kShortI)
        word.pop_back();
    // The blank marks the end of the word: the loop needs it to devoice a final consonant, and
    // adds no code for it.
    word += ' ';

    std::string code;
    code.reserve(word.size() * 2);
    // The last letter as the rules left it, not always as written: after З it holds С, after Х it
    // holds Г. The blank start value equals no letter of the word.
    char previous = ' ';
    const auto setLast = [&code](char c) {
        if (!code.empty())
            code.back() = c;
    };
    for (std::size_t p = 0; p < word.size(); ++p) {
        const char c = word[p];
        // Drops doubled letters. Since previous may already be reduced, "ЗС" also gives a single
        // С. The test runs before devoicing, so "ДТ" still gives "ТТ".
        if (c == previous)
            continue;
        if (t.vowels[Byte(c)]) {
            // The А already written for У is turned into В. "УИЛЬЯМ" thus gets the code "ВАЛАМ",
            // the same as "ВИЛЬЯМ".
            if (previous == kU && t.vowelsAfterU[Byte(c)]) {
                setLast(kV);
                if (p == 1)
                    initials += t.initialsVF;
                code += kA;
            } else if (previous == kShortI) {
                // Й and the vowel after it share one А: "ЙОРК" gives "АРК".
                setLast(kA);
                if (p == 1)
                    initials += kA;
            } else if (previous == kD) {
                // A vowel after Д is coded as ГА, so "ДОН" gives "ДГАН". Stored keys contain this
                // Г.
                code += kG;
                code += kA;
                if (p == 1)
                    initials += kA;
            } else {
                code += kA;
                if (p == 0)
                    initials += kA;
            }
            // Keeps the vowel itself, not its code А: "ИИ" gives one А, but "ИЯ" gives two.
            previous = c;
            continue;
        }

        const char voicelessOfC = t.voiceless[Byte(c)];
        // A word starting with Б, Д, В or Г may also be abbreviated with its voiceless partner, so
        // both end up among the initials.
        if (p == 0 && voicelessOfC != '\0')
            initials += voicelessOfC;
        const char voicelessOfPrevious = t.voiceless[Byte(previous)];
        // Must come before the sibilant step: in "ДЖ" the Д becomes Т here, and that Т is what the
        // next step absorbs.
        if (t.devoicing[Byte(c)] && voicelessOfPrevious != '\0') {
            setLast(voicelessOfPrevious);
            previous = voicelessOfPrevious;
        }
        const char replacement = t.sibilant[Byte(c)];
        if (replacement != '\0') {
            // ТЦ, ДЖ and ДЗ give one code letter.
            const bool absorbed = previous == kT;
            if (absorbed)
                setLast(replacement);
            else
                code += replacement;
            // For a leading "ДЖ" the initials are already "ТД" and become "ТДЧ", with Т not
            // repeated. A leading Ж alone gives "ЧТ".
            if (p == 0 || (p == 1 && absorbed)) {
                initials += replacement;
                AppendIfAbsent(initials, kT);
            }
            previous = replacement;
            continue;
        }
        char next = c;
        if (previous == kS && c == kT) {
            // СТ and ШТ give the same code.
            setLast(kCh);
            code += kT;
            if (p == 1)
                initials += kCh;
        } else if (previous == kS && c == kCh) {
            // С and Ч merge into one Ч, the code that Щ has as well.
            setLast(kCh);
            if (p == 1)
                initials += kCh;
        } else if (c == kKh) {
            // Х is coded as Г and remembered as Г, so the devoicing step can still turn it into К:
            // "БАХ" ends up as "БАК".
            next = kG;
            if (p == 0)
                initials += t.initialsKhK;
            code += kG;
            if (p == 0)
                initials += kG;
        } else if (c != ' ') {
            code += c;
            if (p == 0)
                initials += c;
        }
        previous = next;
    }
    // Reached empty when the word was a lone "Й", which was cut off above.
    if (code.empty())
        return {};
    if (!initials.empty()) {
        code += '\t';
        code += initials;
    }
    return code;
}

// The passes depend on their order: glued particles are found by their capitals, then the text is
// lowered, joined, marked with points and rearranged, and last cut into words. Each surviving word
// gives one key.
void MakePersonKeys(const std::string& name, std::vector<std::string>& keys) {
    const PersonTables& t = Tables();
    keys.clear();
    std::string text = name;
    for (char& c : text) {
        if (c == t.smallYo)
            c = t.smallYe;
        else if (c == '-')
            c = ' ';
    }
    kd::Trim(text);
    // The running length. It follows the text except where a "мак" is joined
    // to the next word: that removes two characters but counts one, and the
    // stored keys depend on the positions read through it.
    int length = static_cast<int>(text.size());

    // Particles glued to the name: "ДиКаприо" as "Ди Каприо".
    for (const std::string& particle : t.particles) {
        const int size = static_cast<int>(particle.size());
        for (int pos = kd::Find(text, particle); pos >= 0; pos = kd::Find(text, particle, pos + 1)) {
            const int after = pos + size;
            if (after >= length)
                break;
            const char next = At(text, after);
            // Only a capital after the particle splits it off: "ДиКаприо" is cut, "Диана" stays
            // whole because "а" is small.
            if (StartsWord(text, pos) && next != ' ' && kd::ToLower(next) != next) {
                text.insert(static_cast<std::size_t>(after), 1, ' ');
                ++length;
            }
        }
    }

    // Not earlier, since the particle pass needs the capitals; not later, since "мак" and the
    // spelled letters are sought in lower case.
    kd::MakeLower(text);

    for (int pos = kd::Find(text, t.mac); pos >= 0; pos = kd::Find(text, t.mac, pos + 1)) {
        const int after = pos + static_cast<int>(t.mac.size());
        // "дональд мак" has "мак" at 8, so the first 7 characters are kept and the text becomes
        // "макдональд".
        if (after >= length) {
            // A trailing "мак" goes to the front; the character before it is
            // dropped whatever it is.
            text = t.mac + kd::Left(text, pos - 1);
            break;
        }
        if (StartsWord(text, pos) && At(text, after) == ' ') {
            // Takes out the blank and the character after it: "мак грегор" (10) becomes "макрегор"
            // (8), while length goes to 9.
            text.erase(static_cast<std::size_t>(after), 2);
            --length;
        }
    }

    // Spelled letters ("Си", "Эс", "Эйч") as abbreviations.
    for (const std::string& letter : t.spelledLetters) {
        const int size = static_cast<int>(letter.size());
        for (int pos = kd::Find(text, letter); pos >= 0; pos = kd::Find(text, letter, pos + 1)) {
            const int after = pos + size;
            // Between the real end and the running length nothing counts: no
            // blank and no end.
            if (StartsWord(text, pos) && (after >= length || At(text, after) == ' ')) {
                // The point makes the word count as abbreviated later. "си" gets the code "СА."
                // with initials "КС" and can so pair with a whole word whose code starts with К.
                text.insert(static_cast<std::size_t>(after), 1, '.');
                ++length;
            }
        }
    }

    // "Surname, Names" in natural order.
    const int comma = kd::Find(text, ',');
    if (comma > 0) {
        std::string before = kd::Left(text, comma);
        // A blank left before the comma would be taken below for the one that separates the
        // surname's words.
        kd::TrimRight(before);
        std::string after = kd::Mid(text, comma + 1);
        kd::TrimLeft(after);
        const int blank = kd::ReverseFind(before, ' ');
        // The last word before the comma goes to the front, as matching treats the first key
        // specially: "ди каприо, леонардо" becomes "каприо леонардо ди".
        if (blank < 0)
            text = before + ' ' + after;
        else
            text = kd::Mid(before, blank + 1) + ' ' + after + ' ' + kd::Left(before, blank);
    }

    // Separates initials written without blanks, so "дж.р." yields two words.
    kd::Replace(text, ".", ". ");
    // Puts a comma that followed a point back against it, so that it does not stand as a word of
    // its own.
    kd::Replace(text, ". ,", ".,");
    kd::TrimRight(text);

    std::size_t start = 0;
    std::string word;
    while (start < text.size()) {
        if (text[start] == ' ') {
            ++start;
            continue;
        }
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        word.assign(text, start, end - start);
        start = end;
        std::string key = NormalizePersonName(word);
        if (key.empty())
            continue;
        // The point goes before the tab, as part of the code: "р." gives "Р.", a tab and "Р".
        if (word.back() == '.') {
            const std::size_t tab = key.find('\t');
            key.insert(tab == std::string::npos ? key.size() : tab, 1, '.');
        }
        keys.push_back(std::move(key));
    }
}

void SplitKeyPair(const std::string& key, std::string& code, std::string& initials) {
    std::string_view codePart;
    std::string_view initialsPart;
    SplitKey(key, codePart, initialsPart);
    code.assign(codePart);
    initials.assign(initialsPart);
}

int CompareWithOneTypo(const std::string& first, const std::string& second) { return CompareCodes(first, second); }

// Pairs each key of the first list with the first fitting key of the second, without revising
// earlier choices, then judges what is left over. The lists lose their paired keys even when the
// result is false.
bool MatchNameKeyArrays(std::vector<std::string>& first, std::vector<std::string>& second) {
    std::string firstCode;
    int typos = 0;
    std::size_t i = 0;
    while (i < first.size()) {
        std::string_view a;
        std::string_view ia;
        SplitKey(first[i], a, ia);
        // A copy, not a view: the key it comes from may be erased before the final test needs it.
        if (firstCode.empty())
            firstCode.assign(a);
        bool paired = false;
        for (std::size_t j = 0; j < second.size() && !paired; ++j) {
            std::string_view b;
            std::string_view ib;
            SplitKey(second[j], b, ib);
            const int d = CompareCodes(a, b);
            if (d < 2) {
                // Differences add up over the whole name, whereas pairing through an initial adds
                // none.
                typos += d;
                paired = true;
            } else {
                // A word written abbreviated pairs with a whole word through
                // the initials, but the first key of the first list (normally
                // the surname) is never matched by an initial.
                bool aPoint = false;
                bool bPoint = false;
                const std::string_view a1 = WithoutPoint(a, aPoint);
                const std::string_view b1 = WithoutPoint(b, bPoint);
                // With both words written in full the initials have no say, and the next key is
                // tried.
                if (!aPoint && !bPoint)
                    continue;
                // The bar holds while the first key is at least as long as the other. A shorter
                // one, such as "К." against "КАПРАА", may still pair through its initial.
                if (a1.size() >= b1.size() && a1 == std::string_view(firstCode))
                    continue;
                // Tried both ways, as either side may be the abbreviated one. The empty tests
                // protect front().
                paired = (!b1.empty() && ia.find(b1.front()) != std::string_view::npos) ||
                         (!a1.empty() && ib.find(a1.front()) != std::string_view::npos);
            }
            if (paired) {
                // Erasing moves the strings the views point into, so a, b and their initials must
                // not be read after this.
                second.erase(second.begin() + static_cast<std::ptrdiff_t>(j));
                first.erase(first.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // After a pairing the next key has moved into position i, so the index advances only when
        // nothing was found.
        if (!paired)
            ++i;
    }
    // One differing character in each of two words is already too much.
    if (typos >= 2)
        return false;
    // Every word of the first name found a partner; extra words in the second name do not matter.
    if (first.empty())
        return true;
    // Both names have words the other lacks.
    if (!second.empty())
        return false;
    std::string_view code;
    std::string_view initials;
    SplitKey(first.front(), code, initials);
    // The second name is used up and the first has extra words. That is accepted if its first key
    // was paired; had it not been, it would still stand at the front.
    return code != std::string_view(firstCode);
}

bool MatchNameKeys(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    std::vector<std::string> a(first);
    std::vector<std::string> b(second);
    return MatchNameKeyArrays(a, b);
}

bool MatchPersonKeys(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    return MatchNameKeys(first, second);
}

bool AnyPersonMatches(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    if (first.empty() || second.empty())
        return false;
    // The second list's keys are made once, not again for each name of the first. MatchNameKeys
    // works on copies, so they stay whole for the next round.
    std::vector<std::vector<std::string>> secondKeys(second.size());
    for (std::size_t j = 0; j < second.size(); ++j)
        MakePersonKeys(second[j], secondKeys[j]);
    std::vector<std::string> keys;
    for (const std::string& name : first) {
        MakePersonKeys(name, keys);
        for (const std::vector<std::string>& other : secondKeys)
            if (MatchNameKeys(keys, other))
                return true;
    }
    return false;
}

bool SwapNameParts(const std::string& text, std::string& out) {
    const int comma = kd::Find(text, ',');
    // The comma test comes first and also covers an empty text, on which back() must not be
    // called.
    if (comma <= 0 || text.back() == '.') {
        out.clear();
        return false;
    }
    // The blanks after the comma are skipped, not a fixed two characters, so
    // that a name written without a blank there keeps its first letter.
    std::string rest = kd::Mid(text, comma + 1);
    kd::TrimLeft(rest);
    out = rest + ", " + kd::Left(text, comma);
    return true;
}

std::string MakeLastFirst(const std::string& text) {
    // The last blank divides the name: "Иван Петрович Сидоров" becomes "Сидоров, Иван Петрович". A
    // trailing blank would leave the surname empty, so the text should come trimmed, as
    // SplitNameList passes it.
    int blank = kd::ReverseFind(text, ' ');
    if (blank < 0) {
        // Without a blank, a point in second place marks an initial written against the surname.
        // The length test comes first so that text[1] exists.
        if (text.size() < 3 || text[1] != '.')
            return text;
        blank = 1;
    }
    std::string result = kd::Mid(text, blank + 1);
    kd::TrimLeft(result);
    if (blank > 1) {
        result += ", ";
        result += kd::Left(text, blank);
        kd::TrimRight(result);
    }
    return result;
}

void SplitNameList(const std::string& text, std::vector<std::string>& out, char separator, bool convert) {
    out.clear();
    std::size_t start = 0;
    // The bound includes text.size(), where substr is still valid and gives an empty piece. The
    // last piece sets start one past that and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = kd::Trimmed(std::string_view(text).substr(start, end - start));
        // An empty piece would give an empty key list, which matches any name.
        if (!piece.empty())
            out.push_back(convert ? MakeLastFirst(piece) : std::move(piece));
        start = end + 1;
    }
}
