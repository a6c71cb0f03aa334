// The analysis of listing titles and the name matching, line by line: each
// line a title or a name from a listing or a review page, and each line
// matched against the one before it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PersonMatching.h"
#include "core/TitleAnalysis.h"
#include "core/TitleMatching.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Lines read per input, so that a run stays quick.
constexpr int kLinesRead = 64;

void AnalyseTitle(const std::string& title)
{
    ParsedTitle parsed;
    ParseProgrammeTitle(title, parsed);
    std::string normalised;
    std::vector<std::uint8_t> countries;
    std::uint8_t year = 0;
    std::uint16_t series = 0;
    NormaliseProgrammeTitle(title, normalised, countries, year, series);
    std::vector<std::uint8_t> genres;
    DetectProgrammeGenres(title, genres);
    ParseSeriesText(title, series);
    int productionYear = 0;
    ParseProductionYear(title, productionYear);
    std::string quoted = title;
    StripTrailingQuote(quoted, '"');
    std::string key = title;
    MakeTitleKey(key);
    std::uint8_t country = 0;
    FindCountryCode(title, country);
}

void AnalyseName(const std::string& name)
{
    std::vector<std::string> keys;
    MakePersonKeys(name, keys);
    for (const std::string& key : keys) {
        std::string code;
        std::string initials;
        SplitKeyPair(key, code, initials);
    }
    std::string swapped;
    SwapNameParts(name, swapped);
    MakeLastFirst(name);
    std::vector<std::string> names;
    SplitNameList(name, names, ',', true);
}

void MatchPair(const std::string& before, const std::string& line)
{
    std::uint16_t series = 0;
    bool oneToken = false;
    int compactLength = 0;
    DetectSeries(line, before, series, oneToken, compactLength);
    AnyTitleMatches({before}, {line});
    AnyPersonMatches({before}, {line});
    CompareWithOneTypo(NormalizePersonName(before), NormalizePersonName(line));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string before;
    for (int read = 0; read < kLinesRead && !text.empty(); ++read) {
        const std::size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        AnalyseTitle(line);
        AnalyseName(line);
        MatchPair(before, line);
        before = line;
    }
    return 0;
}
