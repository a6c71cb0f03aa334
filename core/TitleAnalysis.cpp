/*
 * Turns a listing title into a Russian name, an original name, country codes, a production year
 * and a series number, and separately finds the genres a title mentions. ParseProgrammeTitle hands
 * the title to a TitleNormaliser, which cuts recognised pieces away step by step and writes the
 * countries, year and series it meets straight into the caller's variables; what is left is then
 * split by alphabet. The cutting steps search a lower-cased copy and apply the positions to the
 * working title, so the two must be brought back in step after each change. The free functions at
 * the end work on plain text and keep no state, and the normaliser uses several of them itself.
 * Lengths and positions count bytes, which match characters because the text is in the one-byte
 * code page 1251.
 */
#include "core/TitleAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

#include "core/GenreTable.h"
#include "core/TitleMatching.h"
#include "core/TitleWordTables.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

using std::string_view;

// Short words the steps look for, converted once.
struct FixedWords {
    // The blanks on both sides make this the separate word; without them the letter would be found
    // inside other words.
    std::string phraseLead = kd::Utf8ToCp1251(" в ");
    std::string partMarkBlank = kd::Utf8ToCp1251(" ч.");
    std::string partMarkComma = kd::Utf8ToCp1251(",ч.");
    std::string withSubtitles = kd::Utf8ToCp1251("с титр");
    // The single letter carries a leading blank so that a tail merely ending in that letter is not
    // taken for a series.
    std::string seriesEnds[5] = {kd::Utf8ToCp1251("фильм"), kd::Utf8ToCp1251("серия"), kd::Utf8ToCp1251("сер"),
                                 kd::Utf8ToCp1251(" с"), kd::Utf8ToCp1251("эпизод")};
    std::string ordinalEnds[2] = {kd::Utf8ToCp1251("-я"), kd::Utf8ToCp1251("-й")};
    std::string spacedOrdinalEnds[2] = {kd::Utf8ToCp1251("- я"), kd::Utf8ToCp1251("- й")};
    std::string ordinalNouns[3] = {kd::Utf8ToCp1251("часть"), kd::Utf8ToCp1251("серия"), kd::Utf8ToCp1251("фильм")};
    std::string episode = kd::Utf8ToCp1251("эпизод");
    char es = kd::Utf8ToCp1251("с")[0];
    char che = kd::Utf8ToCp1251("ч")[0];
    char yearSmall = kd::Utf8ToCp1251("г")[0];
    char yearCapital = kd::Utf8ToCp1251("Г")[0];
};

// Built on the first call and shared afterwards; threads that arrive together wait for the one
// construction, which matters because titles are also analysed on job threads.
const FixedWords& Fixed() {
    static const FixedWords words;
    return words;
}

const TitleWordTables& Tables() { return TitleWordTables::Get(); }

// Edge comparisons that look at one byte before comparing the rest: the
// steps try many table entries against each title.
bool StartsWith(string_view text, string_view word) {
    return text.size() >= word.size() && (word.empty() || (text.front() == word.front() && text.starts_with(word)));
}

bool EndsWith(string_view text, string_view word) {
    return text.size() >= word.size() && (word.empty() || (text.back() == word.back() && text.ends_with(word)));
}

template <std::size_t N>
bool EndsWithAny(string_view text, const std::string (&words)[N]) {
    // True when the text ends with at least one of the words; the array size is deduced, so a set
    // in FixedWords can grow without a change here.
    return std::any_of(std::begin(words), std::end(words), [text](const std::string& w) { return EndsWith(text, w); });
}

bool LookUpCountry(const std::string& text, std::uint8_t& code) {
    // FindCountryCode is asked only about texts that MayNameCountry lets through, so that test
    // must accept each spelling the lookup knows.
    return Tables().MayNameCountry(text) && FindCountryCode(text, code);
}

// Series numbers are kept in 16 bits; a number counts when those are not 0.
bool CountsAsSeries(long number) { return static_cast<std::uint16_t>(number) != 0; }

// Stored as year - 1800.
bool ParseYear(const std::string& piece, std::uint8_t& year) {
    int full = 0;
    if (!ParseProductionYear(piece, full))
        return false;
    // ParseProductionYear accepts 1801 to 2054, so the result lies between 1 and 254: it fits one
    // byte and 0 stays free for "unknown". 1999 is stored as 199.
    year = static_cast<std::uint8_t>(full - 1800);
    return true;
}

bool HasCyrillic(string_view text) {
    const TitleWordTables& t = Tables();
    return std::any_of(text.begin(), text.end(), [&t](char c) { return t.IsCyrillic(c); });
}

// Type words are removed as whole words only: a title such as "Цветы" must
// not lose its first letters to the type word "цв".
bool StartsWithTypeWord(string_view lower, string_view word) {
    if (!StartsWith(lower, word))
        return false;
    // The neighbour matters only when the word itself ends in a letter. A word ending in a stop or
    // another sign may be followed directly by a letter and still counts as whole.
    return lower.size() == word.size() || !kd::IsLetter(word.back()) || !kd::IsLetter(lower[word.size()]);
}

bool EndsWithTypeWord(string_view lower, string_view word) {
    if (!EndsWith(lower, word))
        return false;
    return lower.size() == word.size() || !kd::IsLetter(word.front()) ||
           !kd::IsLetter(lower[lower.size() - word.size() - 1]);
}

// The word stands at the start of the text, alone or followed by something
// other than a lower-case Russian letter.
bool StartsWithWord(string_view text, string_view word) {
    return StartsWith(text, word) && (text.size() == word.size() || !Tables().IsRussianLower(text[word.size()]));
}

// The same at the end of the text.
bool EndsWithWord(string_view text, string_view word) {
    return EndsWith(text, word) &&
           (text.size() == word.size() || !Tables().IsRussianLower(text[text.size() - word.size() - 1]));
}

// Takes off one mark at most, and only when it is the very first character, so callers trim blanks
// beforehand. Like its two siblings below it changes just the string it is given; a caller working
// on title_ has to call Refresh afterwards.
void DropFirstPunctuation(std::string& text) {
    if (!text.empty() && Tables().IsPunctuation(text.front())) {
        text.erase(0, 1);
        kd::TrimLeft(text);
    }
}

void DropFinalPunctuation(std::string& text) {
    if (!text.empty() && Tables().IsPunctuation(text.back())) {
        text.pop_back();
        kd::TrimRight(text);
    }
}

void DropFinalStopOrComma(std::string& text) {
    if (!text.empty() && (text.back() == '.' || text.back() == ',')) {
        text.pop_back();
        kd::TrimRight(text);
    }
}

int Length(string_view text) { return static_cast<int>(text.size()); }

// Russian letters lie above 127 in code page 1251 and plain char may be signed; without this cast
// they would become negative indexes into the byFirst and byLast tables.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The normaliser: one object per title. Positions found in the lower-cased
// copy are used on the working title; both always have the same length.
class TitleNormaliser {
public:
    // The results are references to the caller's variables and must outlive the object. They are
    // cleared first because countries are appended and year and series are written only when
    // something is found.
    TitleNormaliser(const std::string& title, std::vector<std::uint8_t>& countries, std::uint8_t& year,
                    std::uint16_t& series)
        : title_(kd::Trimmed(title)), countries_(countries), year_(year), series_(series) {
        countries_.clear();
        year_ = 0;
        series_ = 0;
        Refresh();
    }

    // Each step up to CleanUp leaves title_ and lower_ in step for the next one. CleanUp edits
    // title_ alone and so has to stay last. The title is moved out at the end, so an object can
    // run once.
    std::string Run() {
        CutPresenter();
        CutGenrePhrase();
        DropTrailingMarker();
        DropTrailingNumber();
        DropLeadingLabel();
        CutAtMarkers(Tables().cutMarkers, 0);
        CutAtMarkers(Tables().directorMarkers, 1);
        RunTailRounds();
        DropTypeWordAtEdge();
        DropLeadingGenrePhrase();
        DropLeadingGenreNoun();
        CleanUp();
        return std::move(title_);
    }

private:
    // The tail of one round: lower-cased, and where it starts in the title.
    struct Tail {
        std::string text;
        // Index of the bracket or separator in front of the text, not of its first letter, so that
        // KeepBefore(start) removes the mark too. The series steps may move it further left to
        // take a number along.
        int start = 0;
        bool wholeTitle = false;
    };

    // Has to run after each change of title_ and before lower_ is read again. Letters are mapped
    // one byte to one byte, which keeps a position found in lower_ valid in title_.
    void Refresh() {
        const TitleWordTables& t = Tables();
        lower_.resize(title_.size());
        std::transform(title_.begin(), title_.end(), lower_.begin(), [&t](char c) { return t.Lower(c); });
    }

    // Positions measured before this call no longer fit afterwards, since the front of the title
    // and its leading blanks are gone.
    void KeepFrom(int position) {
        title_ = kd::Mid(title_, position);
        kd::TrimLeft(title_);
        Refresh();
    }

    void KeepBefore(int position) {
        // The clamp keeps a position past the end from padding the title with zero bytes, and a
        // negative one from turning into a huge size.
        title_.resize(static_cast<std::size_t>(std::clamp(position, 0, Length(title_))));
        kd::TrimRight(title_);
        Refresh();
    }

    void CutPresenter() {
        // The loop does not stop at the first hit: later markers are searched in what the earlier
        // cuts left, so several introductions in a row can go. Markers are tried in table order,
        // not in the order they stand in the title.
        for (const std::string& marker : Tables().presenterMarkers) {
            const int found = kd::Find(lower_, marker);
            if (found >= 0)
                KeepFrom(found + Length(marker));
        }
    }

    // "... в комедийном фильме ..." hides the programme's name behind it.
    void CutGenrePhrase() {
        const TitleWordTables& t = Tables();
        const std::string& lead = Fixed().phraseLead;
        // A lead that introduces no genre phrase is passed over and the search goes on one byte
        // further. In "вечер в комедийном фильме имя" the lead is at 5, the adjective fills 8 to
        // 17 and the noun 19 to 24; with both words in the tables, the title is kept from 26,
        // "имя".
        for (int at = kd::Find(lower_, lead); at >= 0; at = kd::Find(lower_, lead, at + 1)) {
            int start = at + Length(lead);
            int blank = kd::Find(lower_, ' ', start);
            // The noun must be followed by a blank, otherwise nothing would remain as the name.
            // With no blank ahead a later lead cannot match either, as it contains blanks itself.
            if (blank < 0)
                return;
            string_view word = string_view(lower_).substr(start, blank - start);
            if (IsOneOf(word, t.phraseAdjectives)) {
                start = blank + 1;
                blank = kd::Find(lower_, ' ', start);
                if (blank < 0)
                    return;
                word = string_view(lower_).substr(start, blank - start);
            }
            if (IsOneOf(word, t.phraseNouns)) {
                KeepFrom(blank + 1);
                return;
            }
        }
    }

    void DropTrailingMarker() {
        // One marker at most is removed, the first in table order that fits, so where one marker
        // is the ending of another their order in the table decides.
        for (const std::string& marker : Tables().trailingMarkers) {
            if (EndsWith(lower_, marker)) {
                title_.resize(title_.size() - marker.size());
                kd::TrimRight(title_);
                DropFinalStopOrComma(title_);
                Refresh();
                return;
            }
        }
    }

    // A final part number stays when it belongs to a part marker ("ч. 1").
    void DropTrailingNumber() {
        const FixedWords& f = Fixed();
        for (const std::string& number : Tables().trailingNumbers) {
            if (!EndsWith(lower_, number))
                continue;
            // Trimming brings the part marker to the very end: "имя ч. 1" without its number gives
            // "имя ч.", which ends in " ч." and keeps the number. The blank in that marker tells
            // it from a longer word ending in the same letter.
            const std::string rest = kd::Trimmed(string_view(lower_).substr(0, lower_.size() - number.size()));
            if (rest.ends_with(f.partMarkBlank) || rest.ends_with(f.partMarkComma))
                continue;
            KeepBefore(Length(lower_) - Length(number));
            return;
        }
    }

    // The longest label at the start, bare or in quotes.
    void DropLeadingLabel() {
        if (lower_.empty())
            return;
        const TitleWordTables& t = Tables();
        int longest = 0;
        // byFirst holds the indexes of the labels starting with this byte, so only those are
        // compared. The longest match is kept because a short label can be the beginning of a
        // longer one.
        for (const std::uint16_t i : t.leadingLabelEdges.byFirst[Byte(lower_[0])])
            if (StartsWith(lower_, t.leadingLabels[i]))
                longest = std::max(longest, Length(t.leadingLabels[i]));
        const char quote = lower_[0];
        if ((quote == '"' || quote == '\'') && lower_.size() > 1) {
            const string_view inner = string_view(lower_).substr(1);
            for (const std::uint16_t i : t.leadingLabelEdges.byFirst[Byte(inner[0])]) {
                const std::string& label = t.leadingLabels[i];
                // The size test comes first because it allows reading the character after the
                // label, which must be the same quote. The 2 added to the length covers both
                // quotes, so a quoted label of 8 bytes removes 10.
                if (inner.size() > label.size() && StartsWith(inner, label) && inner[label.size()] == quote)
                    longest = std::max(longest, Length(label) + 2);
            }
        }
        if (longest == 0)
            return;
        title_ = kd::Mid(title_, longest);
        kd::TrimLeft(title_);
        DropFirstPunctuation(title_);
        Refresh();
    }

    // Cuts before each marker found (keep = 0), or after its first character.
    void CutAtMarkers(const TitleWordTables::Words& markers, int keep) {
        // The markers are tried one after another on the already shortened title, so a later one
        // can move the cut further left.
        for (const std::string& marker : markers) {
            const int found = kd::Find(lower_, marker);
            if (found < 0)
                continue;
            title_.resize(static_cast<std::size_t>(found + keep));
            kd::TrimRight(title_);
            // A marker inside brackets leaves the opening bracket stranded, as in "Имя (", so it
            // goes with the cut.
            if (keep == 0 && !title_.empty() && title_.back() == '(') {
                title_.pop_back();
                kd::TrimRight(title_);
            }
            Refresh();
        }
    }

    // Each round takes one piece off the end (countries, year, series, a
    // service word, a genre phrase); every removal shortens the title, so
    // the rounds end.
    void RunTailRounds() {
        // In "Имя, Россия, 1999" the first round takes the year and cuts at the comma at 11, and
        // the second takes the country and cuts at the comma at 3, provided the table knows the
        // country.
        while (!title_.empty()) {
            // Repeated in each round because a removal can expose a new mark. A final stop or
            // comma would otherwise be found by FindTail as the last separator, with nothing
            // behind it.
            DropFinalStopOrComma(title_);
            Refresh();
            // The emptiness test must come first: DropTrailingTypeWord and FindTail both read the
            // last character of lower_.
            if (title_.empty() || !DropTrailingTypeWord())
                return;
            if (!RunTailRound())
                return;
        }
    }

    // False when the title became empty.
    bool DropTrailingTypeWord() {
        const TitleWordTables& t = Tables();
        std::size_t longest = 0;
        for (const std::uint16_t i : t.typeWordBareEdges.byLast[Byte(lower_.back())]) {
            const std::string& word = t.typeWordsBare[i];
            if (word.size() > longest && EndsWithTypeWord(lower_, word))
                longest = word.size();
        }
        // Finding no type word is not a failure; the round goes on with the title as it is.
        if (longest == 0)
            return true;
        title_.resize(title_.size() - longest);
        kd::TrimRight(title_);
        DropFinalPunctuation(title_);
        Refresh();
        return !title_.empty();
    }

    Tail FindTail() const {
        Tail tail;
        const char last = lower_.back();
        int start = -1;
        if (last == ')' || last == ']') {
            start = kd::ReverseFind(lower_, last == ')' ? '(' : '[');
            // Takes the text between the brackets. For "Имя (Россия, 1999)" the size is 18 and
            // start is 4, so 12 characters from 5 give "россия, 1999", which one round can consume
            // as a whole.
            if (start >= 0)
                tail.text = lower_.substr(start + 1, lower_.size() - start - 2);
        } else {
            // The rightmost of the three separators wins, so a round looks at the shortest piece
            // at the end.
            start = std::max({kd::ReverseFind(lower_, ','), kd::ReverseFind(lower_, '.'), kd::ReverseFind(lower_, '/')});
            if (start >= 0)
                tail.text = kd::Trimmed(string_view(lower_).substr(start + 1), kd::kBlanks);
        }
        // With no separator, or nothing behind it, the whole title is examined; RunTailRound then
        // treats a genre phrase differently.
        if (start < 0 || tail.text.empty()) {
            tail.text = lower_;
            tail.start = 0;
            tail.wholeTitle = true;
        } else {
            tail.start = start;
        }
        return tail;
    }

    // True when the round ended with a removal.
    bool RunTailRound() {
        Tail tail = FindTail();
        // The tests stop at the first success, and the series steps may already have moved
        // tail.start when KeepBefore uses it. Their order decides what a tail that fits several of
        // them is taken for.
        if (TakeCountriesAndYear(tail.text) || TakeSeriesForm(tail) || TakeSeriesNumber(tail) ||
            IsOneOf(tail.text, Tables().serviceWords)) {
            KeepBefore(tail.start);
            return true;
        }
        // A whole title may hold a name in front of the genre noun, so only the phrase at its end
        // is cut; a separate tail has to be a genre phrase entirely.
        if (tail.wholeTitle)
            return DropGenrePhraseAtEnd(tail.text);
        if (IsGenrePhrase(tail.text)) {
            KeepBefore(tail.start);
            return true;
        }
        return false;
    }

    // A country, or pieces between "-", "," and "." that are all countries
    // or a year. What was found before a failing piece stays.
    bool TakeCountriesAndYear(const std::string& tail) {
        std::uint8_t code = 0;
        // The tail is tried undivided first, since a country name may itself contain one of the
        // separators.
        if (LookUpCountry(tail, code)) {
            countries_.push_back(code);
            return true;
        }
        std::size_t position = 0;
        for (;;) {
            // A hyphen ahead is used before a comma, and a comma before a stop, wherever they
            // stand. "сша-франция, 1999" is split at the hyphen, then at the comma, and the year
            // is the rest.
            std::size_t separator = tail.find('-', position);
            if (separator == std::string::npos)
                separator = tail.find(',', position);
            if (separator == std::string::npos)
                separator = tail.find('.', position);
            if (separator == std::string::npos)
                break;
            if (!TakePiece(string_view(tail).substr(position, separator - position)))
                return false;
            position = separator + 1;
        }
        // A tail that ends in a separator leaves no last piece, which counts as success.
        return position >= tail.size() || TakePiece(string_view(tail).substr(position));
    }

    bool TakePiece(string_view text) {
        std::string piece = kd::Trimmed(text);
        // A piece cut at a hyphen or comma can still end in a stop, which would spoil both the
        // country lookup and the removal of the year letter.
        if (!piece.empty() && piece.back() == '.') {
            piece.pop_back();
            kd::TrimRight(piece);
        }
        // Empty pieces come from doubled separators and are skipped without failing the tail.
        if (piece.empty())
            return true;
        std::uint8_t code = 0;
        if (LookUpCountry(piece, code)) {
            countries_.push_back(code);
            return true;
        }
        return ParseYear(piece, year_);
    }

    // "..., 2. серия", "серия 2-я", "часть 2 - я".
    bool TakeSeriesForm(Tail& tail) {
        const FixedWords& f = Fixed();
        const std::string& text = tail.text;
        if (EndsWithAny(text, f.seriesEnds)) {
            // The number stands between the title's last mark and the tail;
            // a mark at or after the tail start leaves nothing to read.
            const int mark = std::max({kd::ReverseFind(title_, '.'), kd::ReverseFind(title_, ','),
                                       kd::ReverseFind(title_, '"'), kd::ReverseFind(title_, '\'')});
            // For "Имя,2 (серия)" the mark is at 3 and the tail starts at 6, so the two characters
            // from 4 are read and give 2. Moving the tail start to the mark then removes the
            // comma, the number and the bracket together.
            const long number = kd::ReadDecimal(kd::Mid(title_, mark + 1, tail.start - mark - 1));
            if (!CountsAsSeries(number))
                return false;
            series_ = static_cast<std::uint16_t>(number);
            if (mark >= 0)
                tail.start = mark;
            return true;
        }
        int suffix = 0;
        std::string head;
        if (EndsWithAny(text, f.ordinalEnds)) {
            suffix = 2;
            head = text;
        } else if (EndsWithAny(text, f.spacedOrdinalEnds)) {
            suffix = 3;
            // The trimmed head is needed to find the blank before the number: in "часть 2 - я" it
            // becomes "часть 2" with its last blank at 5. Untrimmed, the blank in front of the
            // hyphen would be found instead.
            head = text.substr(0, text.size() - 3);
            kd::TrimRight(head);
        } else {
            return false;
        }
        const int blank = kd::ReverseFind(head, ' ');
        if (blank < 0)
            return false;
        const string_view before = string_view(head).substr(0, blank);
        if (!EndsWithAny(before, f.ordinalNouns) && !before.ends_with(f.episode))
            return false;
        // Read from text rather than head, leaving off the ending. "серия 2-я" has 9 characters,
        // the blank at 5 and an ending of 2, so one character from 6 is read.
        const long number = kd::ReadDecimal(kd::Mid(text, blank + 1, Length(text) - suffix - blank - 1));
        if (!CountsAsSeries(number))
            return false;
        series_ = static_cast<std::uint16_t>(number);
        return true;
    }

    bool TakeSeriesNumber(Tail& tail) {
        // Such a tail starts with the letter that can also mark a series, so it is refused before
        // DetectSeries sees it.
        if (tail.text.starts_with(Fixed().withSubtitles))
            return false;
        // The word before the tail is cut from title_ with its capitals; DetectSeries lower-cases
        // it. Without a blank before the tail the word stays empty, so a title's only word is not
        // taken as part of the number.
        const string_view before = string_view(title_).substr(0, tail.start);
        const int blank = kd::ReverseFind(before, ' ');
        const std::string word = blank >= 0 ? std::string(before.substr(blank + 1)) : std::string();
        std::uint16_t number = 0;
        bool oneToken = false;
        int compactLength = 0;
        if (!DetectSeries(tail.text, word, number, oneToken, compactLength))
            return false;
        series_ = number;
        // A compact form is measured from the end of the title, which leaves the words before it:
        // "Имя 3с" has 6 characters, so the cut is at 4. In the other case, "Имя 2. серия", the
        // start moves from the stop at 5 back over "2" to 4.
        if (compactLength > 0)
            tail.start = Length(title_) - compactLength;
        else if (oneToken)
            tail.start -= Length(word);
        return true;
    }

    // A whole title ending in a genre noun, perhaps after an adjective:
    // both go, the rest of the title stays.
    bool DropGenrePhraseAtEnd(const std::string& tail) {
        const TitleWordTables& t = Tables();
        const auto& nouns = t.genreNounEdges.byLast[Byte(tail.back())];
        const auto noun = std::find_if(nouns.begin(), nouns.end(),
                                       [&](std::uint16_t i) { return EndsWithWord(tail, t.genreNouns[i]); });
        if (noun == nouns.end())
            return false;
        // The noun's length fits title_ because this is called only with the whole title as tail.
        // The tail is a separate copy, so it stays valid while title_ and lower_ change.
        title_.resize(title_.size() - t.genreNouns[*noun].size());
        kd::Trim(title_);
        Refresh();
        // The noun was the entire title. The check must stand before the last character is read;
        // the now empty title ends the rounds.
        if (lower_.empty())
            return true;
        for (const std::uint16_t i : t.genreAdjectiveEdges.byLast[Byte(lower_.back())]) {
            if (EndsWith(lower_, t.genreAdjectives[i])) {
                title_.resize(title_.size() - t.genreAdjectives[i].size());
                kd::Trim(title_);
                Refresh();
                break;
            }
        }
        return true;
    }

    // A genre noun alone, or an adjective and a noun.
    static bool IsGenrePhrase(const std::string& tail) {
        if (tail.empty())
            return false;
        const TitleWordTables& t = Tables();
        for (const std::uint16_t i : t.genreNounEdges.byLast[Byte(tail.back())]) {
            const std::string& noun = t.genreNouns[i];
            if (tail == noun)
                return true;
            // Apart from the noun the tail may hold exactly one adjective from the table; a
            // further word makes it an ordinary part of the title.
            if (EndsWithWord(tail, noun) &&
                IsOneOf(kd::Trimmed(string_view(tail).substr(0, tail.size() - noun.size())), t.genreAdjectives))
                return true;
        }
        return false;
    }

    void DropTypeWordAtEdge() {
        if (lower_.empty())
            return;
        // The longest entry wins; among equal lengths the earlier entry, and
        // for one entry the start before the end.
        const TitleWordTables& t = Tables();
        std::size_t longest = 0;
        std::size_t best = t.typeWords.size();
        bool atStart = false;
        // The comparisons are strict, so an entry that matched at the start is neither longer nor
        // earlier when the second loop meets it at the end. That is what prefers the start, and it
        // needs the start loop to run first.
        const auto better = [&](std::size_t i) {
            const std::size_t length = t.typeWords[i].size();
            return length > longest || (length == longest && i < best);
        };
        for (const std::uint16_t i : t.typeWordEdges.byFirst[Byte(lower_.front())]) {
            if (better(i) && StartsWithTypeWord(lower_, t.typeWords[i])) {
                longest = t.typeWords[i].size();
                best = i;
                atStart = true;
            }
        }
        for (const std::uint16_t i : t.typeWordEdges.byLast[Byte(lower_.back())]) {
            if (better(i) && EndsWithTypeWord(lower_, t.typeWords[i])) {
                longest = t.typeWords[i].size();
                best = i;
                atStart = false;
            }
        }
        if (longest == 0)
            return;
        if (atStart) {
            title_.erase(0, longest);
            kd::TrimLeft(title_);
            DropFirstPunctuation(title_);
        } else {
            title_.resize(title_.size() - longest);
            kd::TrimRight(title_);
            DropFinalPunctuation(title_);
        }
        Refresh();
    }

    // Only the first adjective the title starts with is tried.
    void DropLeadingGenrePhrase() {
        if (lower_.empty())
            return;
        const TitleWordTables& t = Tables();
        const auto& adjectives = t.genreAdjectiveEdges.byFirst[Byte(lower_[0])];
        const auto adjective = std::find_if(adjectives.begin(), adjectives.end(),
                                            [&](std::uint16_t i) { return StartsWith(lower_, t.genreAdjectives[i]); });
        if (adjective == adjectives.end())
            return;
        // Skips the blanks after the adjective. A title that is nothing but the adjective has no
        // such position and is left alone, as is one where no genre noun follows.
        const std::size_t restStart = lower_.find_first_not_of(kd::kBlanks, t.genreAdjectives[*adjective].size());
        if (restStart == std::string::npos)
            return;
        const string_view rest = string_view(lower_).substr(restStart);
        for (const std::uint16_t i : t.genreNounEdges.byFirst[Byte(rest[0])]) {
            if (StartsWithWord(rest, t.genreNouns[i])) {
                // Adjective, blanks and noun go in one cut: with both words in the tables,
                // "Комедийный фильм Имя" has its noun at 11 with length 5 and is kept from 16.
                KeepFrom(static_cast<int>(restStart + t.genreNouns[i].size()));
                return;
            }
        }
    }

    void DropLeadingGenreNoun() {
        if (lower_.empty())
            return;
        const TitleWordTables& t = Tables();
        for (const std::uint16_t i : t.genreNounEdges.byFirst[Byte(lower_[0])]) {
            // The word test leaves a longer word alone, for example "фильмы" when the noun is
            // "фильм". As this step follows the phrase step, it can also take a noun that the
            // phrase cut has brought to the front.
            if (StartsWithWord(lower_, t.genreNouns[i])) {
                KeepFrom(Length(t.genreNouns[i]));
                return;
            }
        }
    }

    void CleanUp() {
        if (title_.empty())
            return;
        const char first = title_.front();
        if (first == '!' || first == ',' || first == '.' || first == ':') {
            title_.erase(0, 1);
            kd::TrimLeft(title_);
        }
        if (title_.size() < 2)
            return;
        // The joining comes first because it needs all four quotes in place; the steps after it
        // count or remove quotes.
        JoinQuotedParts('"');
        JoinQuotedParts('\'');
        UnquoteThree('"');
        UnquoteThree('\'');
        for (const char quote : {'"', '\''}) {
            // The braces build a string of two characters, blank and quote. Round brackets would
            // mean a repeat count instead.
            if (title_.size() >= 2 && title_.front() == quote && title_.ends_with(std::string{' ', quote})) {
                StripTrailingQuote(title_, quote);
                return;
            }
        }
        // Checked again because joining two empty quoted parts leaves an empty title.
        if (!title_.empty()) {
            if (title_.front() == '\'' || title_.front() == '"')
                UnquoteFromStart(title_.front());
            else if (title_.back() == '\'' || title_.back() == '"')
                UnquoteAtEnd(title_.back());
        }
        kd::Trim(title_);
    }

    bool IsQuotedWith(char quote, std::size_t count) const {
        // The count includes the outer quotes, and the size test makes sure that first and last
        // are two different characters.
        return title_.size() >= 2 && title_.front() == quote && title_.back() == quote &&
               static_cast<std::size_t>(std::count(title_.begin(), title_.end(), quote)) == count;
    }

    // "Name" 2-я серия "Episode" becomes Name. Episode, with the series.
    void JoinQuotedParts(char quote) {
        if (!IsQuotedWith(quote, 4))
            return;
        const int second = kd::Find(title_, quote, 1);
        const int third = kd::Find(title_, quote, second + 1);
        const int last = Length(title_) - 1;
        // Text between the parts that is no series number leaves the title untouched, quotes
        // included. Nothing between them is accepted: "A" "B" has its inner quotes at 2 and 4,
        // becomes A. B, and series keeps its value.
        if (!ParseSeriesText(kd::Mid(title_, second + 1, third - second - 2), series_))
            return;
        const std::string name = kd::Mid(title_, 1, second - 1);
        const std::string episode = kd::Mid(title_, third + 1, last - third - 1);
        title_ = name.empty() ? episode : name + ". " + episode;
    }

    void UnquoteThree(char quote) {
        if (!IsQuotedWith(quote, 3))
            return;
        // Three quotes cannot be paired, so they become blanks. The ones at the edges disappear in
        // the final Trim of CleanUp, and the second replacement closes up the gap in the middle.
        kd::Replace(title_, quote, ' ');
        kd::Replace(title_, "  ", " ");
    }

    void UnquoteFromStart(char quote) {
        const int next = kd::Find(title_, quote, 1);
        // A lone opening quote is dropped. With exactly two quotes the text between them becomes
        // the title and what follows is discarded; with more of them nothing changes.
        if (next < 0)
            title_.erase(0, 1);
        else if (next == kd::ReverseFind(title_, quote))
            title_ = kd::Mid(title_, 1, next - 1);
    }

    void UnquoteAtEnd(char quote) {
        const int last = Length(title_) - 1;
        const int first = kd::Find(title_, quote, 1);
        // The caller has already ruled out a quote at the front, so a first hit at the last
        // position means a lone quote. With two, as in Анонс "Имя", the hits are 6 and 10 and the
        // three characters from 7 stay.
        if (first == last)
            title_.pop_back();
        else if (first >= 0 && kd::Find(title_, quote, first + 1) == last)
            title_ = kd::Mid(title_, first + 1, last - first - 1);
    }

    std::string title_;
    // Lower-cased copy of title_ with the same length, used for searching only; it is out of date
    // once CleanUp begins.
    std::string lower_;
    std::vector<std::uint8_t>& countries_;
    std::uint8_t& year_;
    std::uint16_t& series_;
};

} // namespace

void NormaliseProgrammeTitle(const std::string& title, std::string& normalised, std::vector<std::uint8_t>& countries,
                             std::uint8_t& year, std::uint16_t& series) {
    normalised = TitleNormaliser(title, countries, year, series).Run();
}

bool ParseProgrammeTitle(const std::string& title, ParsedTitle& out) {
    try {
        // Everything is collected in a local result and moved to out at the end, so a failure on
        // the way cannot leave a half-filled one. Only running out of memory is reported as false;
        // other exceptions pass through.
        ParsedTitle parsed;
        std::string normalised;
        NormaliseProgrammeTitle(title, normalised, parsed.countries, parsed.year, parsed.series);
        if (!HasCyrillic(normalised)) {
            parsed.original = std::move(normalised);
        } else {
            // "Russian name (Original name)"
            const int open = kd::Find(normalised, '(');
            const int length = Length(normalised);
            bool split = false;
            // The name before the bracket must not be empty and at least one character must stand
            // inside. "Имя (Name)" has length 10 and the bracket at 4, so four characters from 5
            // are the original name; "Имя ()" fails, since 4 is not below 4.
            if (open > 0 && normalised.back() == ')' && open < length - 2) {
                const std::string inner = kd::Mid(normalised, open + 1, length - open - 2);
                // Cyrillic letters inside the brackets mean they hold no original name, and the
                // title stays whole as the Russian one.
                if (!HasCyrillic(inner)) {
                    parsed.russian = kd::Left(normalised, open);
                    kd::TrimRight(parsed.russian);
                    parsed.original = kd::Trimmed(inner);
                    split = true;
                }
            }
            if (!split)
                parsed.russian = std::move(normalised);
        }
        out = std::move(parsed);
        return true;
    } catch (const std::bad_alloc&) {
        out = ParsedTitle{};
        return false;
    }
}

bool DetectSeries(const std::string& tail, const std::string& wordBefore, std::uint16_t& series, bool& oneToken,
                  int& compactLength) {
    series = 0;
    compactLength = 0;
    oneToken = false;
    const TitleWordTables& t = Tables();
    const FixedWords& f = Fixed();
    std::string first;
    std::string second;
    const std::size_t blank = tail.rfind(' ');
    // A tail of one token holds only the number or only the series word, so its partner is taken
    // from the word before it. oneToken is set before the outcome is known and means something
    // only when the function returns true.
    if (blank == std::string::npos) {
        first = wordBefore;
        second = tail;
        oneToken = true;
    } else {
        first = tail.substr(0, blank);
        second = tail.substr(blank + 1);
    }
    for (std::string* token : {&first, &second}) {
        kd::Remove(*token, '.');
        kd::Remove(*token, ',');
        kd::MakeLower(*token);
    }
    // After this choice first holds the number and second the series word, whichever came first:
    // "серия 5" is swapped, "2-я серия" is not.
    if (IsOneOf(first, t.seriesWords)) {
        std::swap(first, second);
    } else if (!IsOneOf(second, t.seriesWords)) {
        // The compact form: "3с", "2ч".
        if (second.size() < 2 || (second.back() != f.es && second.back() != f.che))
            return false;
        const long number = kd::ReadDecimal(string_view(second).substr(0, second.size() - 1));
        if (!CountsAsSeries(number))
            return false;
        series = static_cast<std::uint16_t>(number);
        compactLength = Length(second);
        // The number and its letter both lie inside the tail here, so the caller must not take the
        // preceding word away as well; it cuts by compactLength.
        oneToken = false;
        return true;
    }
    // Keeps what stands before the first blank or hyphen, so "2-я" becomes "2"; the number
    // therefore has to open the text.
    for (const char stop : {' ', '-'}) {
        const std::size_t at = first.find(stop);
        if (at != std::string::npos) {
            first.resize(at);
            kd::TrimLeft(first);
        }
    }
    const long number = kd::ReadDecimal(first);
    if (!CountsAsSeries(number))
        return false;
    series = static_cast<std::uint16_t>(number);
    return true;
}

void StripTrailingQuote(std::string& title, char quote) {
    const int length = Length(title);
    // The conditions are tested here again, so the function does nothing for other titles. Two
    // quotes alone also stop here, because the character before the last one is then a quote and
    // not a blank.
    if (length < 2 || title.front() != quote || title[length - 1] != quote || title[length - 2] != ' ')
        return;
    const int next = kd::Find(title, quote, 1);
    if (next > 1 && title[next - 1] == ' ') {
        title = kd::Mid(title, 1, length - 3) + quote;
    } else if (next < length - 3 && title[next + 1] == ' ') {
        // The first two quotes already form a pair, so the last one is surplus and goes with its
        // blank: "Имя" анонс " shrinks from 13 characters to 11.
        title.resize(length - 2);
    } else {
        title.resize(length - 2);
        title += quote;
    }
}

bool ParseSeriesText(const std::string& text, std::uint16_t& series) {
    std::string rest = kd::ToLower(text);
    // The words are removed wherever they occur and in table order, so a word contained in another
    // should come after it in the table.
    for (const std::string& word : Tables().seriesTextRemovals)
        kd::Replace(rest, word, "");
    kd::Trim(rest);
    // Nothing but series words, or no text at all, is a success without a number, and series keeps
    // its earlier value.
    if (rest.empty())
        return true;
    const long number = kd::ReadDecimal(rest);
    if (!CountsAsSeries(number))
        return false;
    series = static_cast<std::uint16_t>(number);
    return true;
}

bool DetectProgrammeGenres(const std::string& title, std::vector<std::uint8_t>& genres) {
    genres.clear();
    const std::string lower = kd::ToLower(title);
    const TitleWordTables& t = Tables();
    // The letter pairs of the title are computed once and let most comparisons be skipped; a word
    // that passes still has to be found by the real search. Matches count inside longer words too,
    // which is how a stem covers its inflected forms.
    const TitleWordTables::PairSet pairs = TitleWordTables::PairsOf(lower);
    const auto occurs = [&pairs, &lower](const TitleWordTables::GenreWord& word) {
        return TitleWordTables::MayOccur(word, pairs) && lower.find(word.text) != std::string::npos;
    };
    const auto& rows = GenreTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows and genreWords are read with the same index, so both must keep the same order, and
        // genreWords needs an entry for each row.
        const GenreRow& row = rows[i];
        // The singular name first, then the stems.
        const bool found = std::any_of(t.genreWords[i].begin(), t.genreWords[i].end(), occurs);
        // Several rows may carry the same id; it is reported once, at the place of the first row
        // that matched.
        if (found && std::find(genres.begin(), genres.end(), row.id) == genres.end())
            genres.push_back(row.id);
    }
    return !genres.empty();
}

bool ParseProductionYear(const std::string& text, int& year) {
    const FixedWords& f = Fixed();
    std::string piece = text;
    // One letter is removed, then the blank before it, so "1999 г" is read as 1999. A stop after
    // the letter would hide it, which is why TakePiece removes the stop first.
    if (!piece.empty() && (piece.back() == f.yearSmall || piece.back() == f.yearCapital)) {
        piece.pop_back();
        kd::TrimRight(piece);
    }
    const long number = kd::ReadDecimal(piece);
    // Both limits are excluded. ParseYear relies on this range to store the year in one byte, so
    // widening it means changing that storage too; on failure year is left as it was.
    if (number <= 1800 || number >= 2055)
        return false;
    year = static_cast<int>(number);
    return true;
}
