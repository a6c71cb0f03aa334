// An auto-selection exchange file as the import reads it. Every line read
// is a trimmed text that is not empty; the lines written into a new file
// read back as the same lines (a film line as the film it describes), the
// file read again writes the same bytes, and merging the lines leaves no two
// equal ignoring case while a second merge adds nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/AutoSelectExchangeFile.h"
#include "core/CKdAusMovie.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

constexpr AutoSelectLines::Kinds kAll {true, true, true};

void CheckTexts(const std::vector<std::string>& lines, std::string_view kind)
{
    for (const std::string& line : lines)
        if (line.empty() || kd::Trimmed(line) != line)
            kd::fuzz::Fail(std::string(kind) + " line not trimmed or empty: [" + line + "]");
}

// A carriage return inside a text comes back as a line feed, as XML reads
// line ends.
std::string AsRead(std::string text)
{
    kd::Replace(text, "\r\n", "\n");
    kd::Replace(text, '\r', '\n');
    return text;
}

std::vector<std::string> AsRead(const std::vector<std::string>& lines)
{
    std::vector<std::string> read;
    for (const std::string& line : lines)
        read.push_back(AsRead(line));
    return read;
}

// A film line as its film: the title, and the directors in brackets; a
// film without a title is not written back.
std::vector<std::string> AsFilms(const std::vector<std::string>& lines)
{
    std::vector<std::string> films;
    for (const std::string& line : lines) {
        CKdAusMovie movie;
        movie.SetText(AsRead(line));
        if (!movie.GetTitle().empty())
            films.push_back(movie.GetText(true));
    }
    return films;
}

void CheckMerged(const AutoSelectLines& read)
{
    AutoSelectLines merged;
    merged.Merge(read, kAll);
    for (const std::vector<std::string>* list : {&merged.directors, &merged.movies, &merged.patterns}) {
        std::unordered_set<std::string> seen;
        for (const std::string& line : *list)
            if (!seen.insert(kd::ToLower(line)).second)
                kd::fuzz::Fail("a merged list holds a line twice: " + line);
    }
    const AutoSelectLines once = merged;
    if (merged.Merge(read, kAll) || merged != once)
        kd::fuzz::Fail("a second merge changed the lists");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AutoSelectExchangeFile file;
    if (!file.LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const AutoSelectLines& lines = file.Lines();
    CheckTexts(lines.directors, "director");
    CheckTexts(lines.movies, "film");
    CheckTexts(lines.patterns, "string");
    if ((!lines.directors.empty() && !file.Present().directors) || (!lines.movies.empty() && !file.Present().movies) ||
        (!lines.patterns.empty() && !file.Present().patterns))
        kd::fuzz::Fail("lines of a section that is not present");

    const std::string text = AutoSelectExchangeFile::Text(lines, kAll);
    AutoSelectExchangeFile again;
    if (!again.LoadBytes(text))
        kd::fuzz::Fail("a written file is refused: " + again.Error() + "\n" + text);
    if (again.Lines().directors != AsRead(lines.directors) || again.Lines().patterns != AsRead(lines.patterns))
        kd::fuzz::Fail("written directors or strings read back otherwise:\n" + text);
    if (again.Lines().movies != AsFilms(lines.movies))
        kd::fuzz::Fail("written films read back otherwise:\n" + text);
    if (again.Title() != AutoSelectExchangeFile::ExportTitle())
        kd::fuzz::Fail("the written title reads back otherwise");
    AutoSelectExchangeFile third;
    if (!third.LoadBytes(AutoSelectExchangeFile::Text(again.Lines(), kAll)) ||
        AutoSelectExchangeFile::Text(third.Lines(), kAll) != AutoSelectExchangeFile::Text(again.Lines(), kAll))
        kd::fuzz::Fail("a file written from a written file differs:\n" + text);

    CheckMerged(lines);
    return 0;
}
