/*
 * Holds what one or more sources said about a film and turns it into a page, XML and archive data.
 * ExtractCredits lowers the announcement text once and hands the copy to three readers: directors
 * are found by a marker, genres by word stems, year and countries by testing line after line until
 * one reads as a credits line. The readers work on Windows-1251 text, one byte per character, so
 * byte offsets serve as character positions. Entry 0 of the attached files gives the plot and the
 * page; the later ones are written beside it by ExportFiles and removed by DeleteExportedFiles.
 */
#include "core/CKdReview.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "core/CKdFile.h"
#include "core/FilmIdentity.h"
#include "core/GenreTable.h"
#include "core/HtmlText.h"
#include "core/KernelLookup.h"
#include "core/PersonMatching.h"
#include "core/RecordText.h"
#include "core/TitleAnalysis.h"
#include "core/TitleMatching.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdReview, "CKdReview", 1)

namespace {

// The skip is the length of the marker in Windows-1251 bytes, colon included, so adding it to the
// found position lands on the first character after the colon. It must be changed together with
// the text.
struct DirectorMarker {
    std::string text; // lower case
    int skip;
};

// The order is the order of search: the first marker in the list that occurs anywhere wins, even
// if another stands earlier in the text. The colon keeps the singular forms from matching inside
// the plural ones.
const std::vector<DirectorMarker>& DirectorMarkers()
{
    static const std::vector<DirectorMarker> markers{
        {kd::Utf8ToCp1251("режиссёр:"), 9},
        {kd::Utf8ToCp1251("режиссер:"), 9},
        {kd::Utf8ToCp1251("режиссёры:"), 10},
        {kd::Utf8ToCp1251("режиссеры:"), 10},
    };
    return markers;
}

void AddUnique(std::vector<std::uint8_t>& list, std::uint8_t value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

CKdReview::CKdReview(CKdMovie* film, std::uint32_t expertId, std::string sourceName, bool announcement)
    : film_(film), flags_(announcement ? kAnnouncement : 0)
{
    sourceIds_.push_back(expertId);
    sourceNames_.push_back(std::move(sourceName));
}

std::string CKdReview::GetRussianTitles() const { return JoinTitles(russianTitles_); }
std::string CKdReview::GetOriginalTitles() const { return JoinTitles(originalTitles_); }
std::string CKdReview::GetDirectors() const { return JoinStrings(russianDirectors_, ", "); }
std::string CKdReview::GetNativeDirectors() const { return JoinStrings(nativeDirectors_, ", "); }
std::string CKdReview::GetSourceNames() const { return JoinStrings(sourceNames_, " / "); }

bool CKdReview::HasSource(std::uint32_t expertId) const
{
    return std::find(sourceIds_.begin(), sourceIds_.end(), expertId) != sourceIds_.end();
}

// Ranges from 0 to 6; genres, series and sources do not count.
int CKdReview::GetScore() const
{
    return int{!russianTitles_.empty()} + int{!originalTitles_.empty()} + int{!russianDirectors_.empty()} +
           int{!nativeDirectors_.empty()} + int{year_ != 0} + int{!countries_.empty()};
}

bool CKdReview::IsSameFilm(const CKdReview& other, int mode) const
{
    return MatchProgrammeToFilm(MakeFilmIdentity(*this), MakeFilmIdentity(other), mode);
}

// A review with pictures attached never matches, since the file count is tested before the text.
bool CKdReview::HasSameText(const std::string& text) const
{
    return files_.size() == 1 && files_[0]->IsSameText(text);
}

bool CKdReview::FindText(std::string_view pattern, bool wholeWord) const
{
    return std::any_of(files_.begin(), files_.end(),
                       [&](const CKdFile* file) { return file->FindText(pattern, wholeWord); });
}

std::string CKdReview::GetPlot() const
{
    if (files_.empty())
        return {};
    const CKdFile& file = *files_[0];
    const std::string text = file.GetType() == "htm" ? HtmlToText(file.GetText()) : file.GetText();
    return FlattenLines(text, true);
}

// The exported flag is set after the loop has finished, so a refused page or an exception leaves
// it as it was, though some files may already be on disk. A review without files gives an empty
// page and still counts as exported.
std::optional<std::string> CKdReview::ExportFiles(const std::string& baseName)
{
    try {
        std::string page;
        page.reserve(0x8000);
        if (!files_.empty() && !files_[0]->WriteExpanded(page, baseName))
            return std::nullopt;
        for (std::size_t i = 1; i < files_.size(); ++i) {
            CKdFile& file = *files_[i];
            // The type becomes part of a path: anything but a plain extension
            // could name a file outside the export folder.
            if (!CKdFile::IsSafeType(file.GetType()))
                continue;
            // The number is the position in the file list, so a skipped file leaves a gap instead
            // of shifting the later names. With base name "film", entry 2 of type "jpg" becomes
            // "film002.jpg".
            const std::string name =
                baseName + kd::Format("%03ld.", static_cast<long>(i)) + file.GetType();
            file.SaveToDisk(std::filesystem::path(kd::Cp1251ToUtf8(name)));
        }
        flags_ |= kFilesExported;
        return page;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Goes on after a failure so that one stubborn copy does not keep the others on disk. The exported
// flag is dropped in either case; the result alone tells whether something was left.
bool CKdReview::DeleteExportedFiles()
{
    bool allDeleted = true;
    for (CKdFile* file : files_)
        if (!file->DeleteCopies())
            allDeleted = false;
    flags_ &= static_cast<std::uint8_t>(~kFilesExported);
    return allDeleted;
}

void CKdReview::ExtractCredits(const std::string& text)
{
    const std::string lower = kd::ToLower(text);
    ExtractDirectors(text, lower);
    ExtractGenres(lower);
    ExtractYearAndCountries(lower);
}

// Positions are found in the lowered text but the names are cut from the original to keep their
// capitals, so both strings must have the same length.
void CKdReview::ExtractDirectors(const std::string& text, const std::string& lower)
{
    int start = -1;
    for (const DirectorMarker& marker : DirectorMarkers()) {
        const int found = kd::Find(lower, marker.text);
        if (found >= 0) {
            start = found + marker.skip;
            break;
        }
    }
    if (start < 0)
        return;

    // The names end at the line break or at the nearest cast marker, whichever comes first. The
    // cast markers are searched from the start of the text; one standing before the directors puts
    // the end before the start, and the name string is then empty.
    int end = kd::Find(lower, '\n', start);
    if (end < 0)
        end = static_cast<int>(lower.size());
    static const std::string castMarkers[] = {kd::Utf8ToCp1251("в ролях"), kd::Utf8ToCp1251("в гл. роли")};
    int cast = -1;
    for (const std::string& marker : castMarkers) {
        const int found = kd::Find(lower, marker);
        if (found >= 0 && (cast < 0 || found < cast))
            cast = found;
    }
    if (cast >= 0 && cast < end)
        end = cast;

    std::string names = end > start ? kd::Mid(text, start, end - start) : std::string();
    kd::Trim(names);
    if (!names.empty() && (names.back() == '.' || names.back() == ','))
        names.pop_back();
    // Trimmed again because dropping the final full stop or comma can expose a blank before it.
    kd::Trim(names);
    // The blanks around the conjunction are part of the pattern, so the letter inside a name is
    // left alone. "А и Б" becomes "А, Б" and is then split like a comma list.
    static const std::string andLower = kd::Utf8ToCp1251(" и ");
    static const std::string andUpper = kd::Utf8ToCp1251(" И ");
    kd::Replace(names, andLower, ", ");
    kd::Replace(names, andUpper, ", ");

    SplitNameList(names, russianDirectors_, ',', true);
    // Whatever follows an opening bracket is a remark and not part of the name.
    for (std::string& name : russianDirectors_) {
        const int bracket = kd::Find(name, '(');
        if (bracket >= 0)
            name.resize(static_cast<std::size_t>(bracket));
        kd::TrimRight(name);
    }
}

// Matches are plain substring searches, so a stem also hits inside longer words. Empty stems are
// passed over, as an empty pattern would be found in any text. Genres already in the list stay and
// are not doubled.
void CKdReview::ExtractGenres(const std::string& lower)
{
    for (const GenreRow& row : GenreTable::Rows()) {
        bool found = kd::Find(lower, kd::ToLower(row.singular)) >= 0;
        for (std::size_t i = 0; !found && i < row.stemList.size(); ++i)
            found = !row.stemList[i].empty() && kd::Find(lower, kd::ToLower(row.stemList[i])) >= 0;
        if (found)
            AddUnique(genres_, row.id);
    }
}

// The first line accepted by ParseCreditsLine ends the search; if none is accepted, year and
// countries keep their values. The last line has no line break to close it and is handled after
// the loop, unless it is shorter than two characters.
void CKdReview::ExtractYearAndCountries(const std::string& lower)
{
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (lower[i] != '\n')
            continue;
        if (ParseCreditsLine(lower.substr(lineStart, i - lineStart)))
            return;
        lineStart = i + 1;
    }
    const std::string rest = lower.substr(lineStart);
    if (rest.size() >= 2)
        ParseCreditsLine(rest);
}

// Splits the line at commas and reads each piece as countries, else as a year, else counts it as
// unparsable. One foreign piece, such as a running time, is tolerated; two reject the line, as
// does a missing year or country. Members are written after these tests, so a rejected line
// changes nothing.
bool CKdReview::ParseCreditsLine(const std::string& line)
{
    std::vector<std::string> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ',') {
            pieces.push_back(line.substr(pieceStart, i - pieceStart));
            pieceStart = i + 1;
        }
    }
    if (line.size() - pieceStart >= 2)
        pieces.push_back(line.substr(pieceStart));

    int unparsable = 0;
    bool hasYear = false;
    int year = 0;
    std::vector<std::uint8_t> best;
    for (const std::string& piece : pieces) {
        std::vector<std::uint8_t> codes;
        int pieceYear = 0;
        if (ParseCountryList(piece, codes)) {
            // The longest country list wins, and the earlier one on a tie. For the year, the last
            // piece that parses wins.
            if (codes.size() > best.size())
                best = std::move(codes);
        } else if (ParseProductionYear(piece, pieceYear)) {
            hasYear = true;
            year = pieceYear;
        } else {
            ++unparsable;
        }
    }
    if (unparsable >= 2 || best.empty() || !hasYear)
        return false;
    countries_ = std::move(best);
    // Stored as an offset to fit one byte: 1994 becomes 194.
    year_ = static_cast<std::uint8_t>(year - 1800);
    return true;
}

// The whole piece is looked up first, so a country whose own name has a hyphen is not torn apart.
// After that every part between separators must be a known country; one unknown part empties the
// codes and returns false.
bool CKdReview::ParseCountryList(const std::string& piece, std::vector<std::uint8_t>& codes)
{
    codes.clear();
    std::uint8_t code = 0;
    if (FindCountryCode(piece, code)) {
        codes.push_back(code);
        return true;
    }
    static const std::string emDash = kd::Utf8ToCp1251("—");
    std::size_t partStart = 0;
    bool split = false;
    while (true) {
        const std::size_t hyphen = piece.find('-', partStart);
        const std::size_t dash = piece.find(emDash, partStart);
        // A separator that is not found is npos, the largest value, so the minimum picks the
        // nearer one that exists. The em dash is a single byte in Windows-1251, which is why
        // stepping on by one is right for both.
        const std::size_t separator = std::min(hyphen, dash);
        const std::string part = piece.substr(partStart, separator == std::string::npos ? std::string::npos
                                                                                         : separator - partStart);
        // Without any separator the part is the whole piece, whose lookup has already failed.
        if (separator == std::string::npos && !split)
            break;
        if (!FindCountryCode(part, code))
            break;
        codes.push_back(code);
        if (separator == std::string::npos)
            return true;
        split = true;
        partStart = separator + 1;
    }
    codes.clear();
    return false;
}

std::string CKdReview::GetXml(const KernelLookup& kernel, bool shortForm) const
{
    std::string attributes;
    if (!shortForm) {
        if (year_ != 0)
            attributes += kd::Format(" Year=\"%ld\"", static_cast<long>(year_) + 1800);
        if (series_ != 0)
            attributes += kd::Format(" Serie=\"%ld\"", static_cast<long>(series_));
    }
    std::string xml = kd::Format("<Review Announce=\"%ld\"", static_cast<long>(flags_ & kAnnouncement)) +
                      attributes + ">\n  <Plot>" + EscapeXmlText(GetPlot()) + "</Plot>\n";
    if (!shortForm) {
        xml += TranslationsXml(russianTitles_, originalTitles_);
        xml += CreditsXml(russianDirectors_, nativeDirectors_);
        xml += StatesXml(countries_);
        xml += GenresXml(genres_);
    }
    if (!sourceIds_.empty()) {
        xml += "  <Experts>\n";
        std::string description;
        // Sources for which the kernel finds no description are left out, so the Experts element
        // can be empty.
        for (const std::uint32_t id : sourceIds_)
            if (kernel.FindExpertDescriptionXml(id, description))
                xml += IndentXml(description, 4) + "\n";
        xml += "  </Experts>\n";
    }
    xml += "</Review>";
    return xml;
}

// The order of the fields is the file format and must be the same for storing and loading. The
// exported flag describes copies on disk, not the review, and is cleared on loading.
void CKdReview::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << year_ << series_ << flags_;
    } else {
        archive >> year_ >> series_ >> flags_;
        flags_ &= static_cast<std::uint8_t>(~kFilesExported);
    }
    archive.SerializeArray(russianTitles_);
    archive.SerializeArray(originalTitles_);
    archive.SerializeArray(russianDirectors_);
    archive.SerializeArray(nativeDirectors_);
    archive.SerializeArray(countries_);
    archive.SerializeArray(genres_);
    archive.SerializeRefs(files_);
    if (archive.IsLoading()) {
        // Null entries are refused before any reference is taken, because the other methods use
        // the file pointers unchecked. References are added on loading only; storing leaves the
        // counts alone.
        if (std::find(files_.begin(), files_.end(), nullptr) != files_.end())
            throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "review without a file object");
        for (CKdFile* file : files_)
            file->AddReference();
    }
    archive.SerializeArray(sourceNames_);
    archive.SerializeArray(sourceIds_);
}
