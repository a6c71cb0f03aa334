#pragma once
// The word tables and character sets of the listing title analysis. Entries
// are lower-case Windows-1251, kept exactly as listed: the order is the search
// order, and duplicates stay where they are. Built once, read-only afterwards,
// so job threads share them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TitleWordTables {
public:
    using Words = std::vector<std::string>;

    static const TitleWordTables& Get();

    Words presenterMarkers;
    Words trailingMarkers;
    Words trailingNumbers;
    Words phraseAdjectives;
    Words phraseNouns;
    Words leadingLabels;
    Words cutMarkers;
    Words directorMarkers;
    Words typeWords;
    Words typeWordsBare; // the type words without a final "."
    Words serviceWords;
    Words genreNouns;
    Words genreAdjectives;
    Words seriesWords;
    Words seriesTextRemovals; // removed from a series text, in this order

    // The genre table's words, row by row: the lower-cased singular name,
    // then the stems. Each keeps the byte pairs it is made of, so that a
    // word whose pairs a title lacks is skipped without a search.
    using PairSet = std::array<std::uint64_t, 64>;
    struct GenreWord {
        std::string text;
        std::vector<std::uint16_t> pairs;
    };
    std::vector<std::vector<GenreWord>> genreWords;
    static PairSet PairsOf(std::string_view text);
    static bool MayOccur(const GenreWord& word, const PairSet& pairs);

    // False when the country lookup cannot match the text: its letters and
    // digits spell no country name or stem. The lookup only ever removes
    // punctuation and blanks, so this saves it the scan of its table.
    bool MayNameCountry(std::string_view text) const;

    // Positions of list entries by their first or last byte, in list order,
    // so that a title is compared only with the entries that can match it.
    struct EdgeIndex {
        std::array<std::vector<std::uint16_t>, 256> byFirst;
        std::array<std::vector<std::uint16_t>, 256> byLast;
    };
    EdgeIndex typeWordEdges;
    EdgeIndex typeWordBareEdges;
    EdgeIndex leadingLabelEdges;
    EdgeIndex genreNounEdges;
    EdgeIndex genreAdjectiveEdges;

    char Lower(char c) const { return static_cast<char>(lower_[Byte(c)]); }
    bool IsCyrillic(char c) const { return cyrillic_[Byte(c)]; }
    bool IsRussianLower(char c) const { return russianLower_[Byte(c)]; }
    bool IsPunctuation(char c) const { return punctuation_[Byte(c)]; }

private:
    TitleWordTables();

    static unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
    static EdgeIndex IndexEdges(const Words& words);
    // The letters and digits of a text, which the country lookup keeps.
    std::string Skeleton(std::string_view text) const;

    std::array<unsigned char, 256> lower_{};
    std::array<bool, 256> cyrillic_{};
    std::array<bool, 256> russianLower_{};
    std::array<bool, 256> punctuation_{};
    std::array<bool, 256> letterOrDigit_{};
    std::unordered_set<std::string> countrySkeletons_;
    std::uint64_t skeletonLengths_ = 0; // bit n: a skeleton of n bytes (63: 63 or more)
};

// True when the word equals one of the entries.
bool IsOneOf(std::string_view word, const TitleWordTables::Words& entries);
