#pragma once
// One review or announcement of a film as an expert delivered it:
// announcements come with the programme listings, reviews from the review
// plug-ins. It carries the film data its source states, the names and ids of
// its sources, and its text as attached files (the text first, then its
// pictures), which the database owns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/SerialObject.h"

class CKdFile;
class CKdMovie;
class KernelLookup;

class CKdReview : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdReview)
public:
    static constexpr std::uint8_t kAnnouncement = 0x01;
    static constexpr std::uint8_t kFilesExported = 0x02;

    CKdReview() = default;
    CKdReview(CKdMovie* film, std::uint32_t expertId, std::string sourceName, bool announcement);
    // The files are released by the database, not here.
    ~CKdReview() override = default;

    CKdReview(const CKdReview&) = delete;
    CKdReview& operator=(const CKdReview&) = delete;

    // The film it was created for; a loaded review has none.
    CKdMovie* GetFilm() const { return film_; }
    void SetFilm(CKdMovie* film) { film_ = film; }

    std::uint8_t GetYear() const { return year_; }
    void SetYear(std::uint8_t year) { year_ = year; }
    std::uint16_t GetSeries() const { return series_; }
    void SetSeries(std::uint16_t series) { series_ = series; }
    std::uint8_t GetFlags() const { return flags_; }
    bool IsAnnouncement() const { return (flags_ & kAnnouncement) != 0; }

    std::vector<std::string>& RussianTitles() { return russianTitles_; }
    const std::vector<std::string>& RussianTitles() const { return russianTitles_; }
    std::vector<std::string>& OriginalTitles() { return originalTitles_; }
    const std::vector<std::string>& OriginalTitles() const { return originalTitles_; }
    // Surname, comma, blank, given name.
    std::vector<std::string>& RussianDirectors() { return russianDirectors_; }
    const std::vector<std::string>& RussianDirectors() const { return russianDirectors_; }
    // Same positions as the Russian directors.
    std::vector<std::string>& NativeDirectors() { return nativeDirectors_; }
    const std::vector<std::string>& NativeDirectors() const { return nativeDirectors_; }
    std::vector<CKdFile*>& Files() { return files_; }
    const std::vector<CKdFile*>& Files() const { return files_; }
    std::vector<std::uint8_t>& Countries() { return countries_; }
    const std::vector<std::uint8_t>& Countries() const { return countries_; }
    std::vector<std::uint8_t>& Genres() { return genres_; }
    const std::vector<std::uint8_t>& Genres() const { return genres_; }
    std::vector<std::string>& SourceNames() { return sourceNames_; }
    const std::vector<std::string>& SourceNames() const { return sourceNames_; }
    // Expert ids, four characters packed.
    std::vector<std::uint32_t>& SourceIds() { return sourceIds_; }
    const std::vector<std::uint32_t>& SourceIds() const { return sourceIds_; }

    // The title lists as "A (B / C)".
    std::string GetRussianTitles() const;
    std::string GetOriginalTitles() const;
    // The directors joined with ", ".
    std::string GetDirectors() const;
    std::string GetNativeDirectors() const;
    std::string GetSourceNames() const;
    bool HasSource(std::uint32_t expertId) const;

    // How completely it describes the film: one point each for Russian
    // titles, original titles, Russian directors, native directors, a year
    // and countries.
    int GetScore() const;
    bool IsSameFilm(const CKdReview& other, int mode) const;
    // Exactly one file, holding this text (an announcement already held).
    bool HasSameText(const std::string& text) const;
    bool FindText(std::string_view pattern, bool wholeWord) const;
    // The first file's text as one XML line.
    std::string GetPlot() const;

    // The first file as a page with its byte 7 placeholders replaced by the
    // base name; the further files are written to disk as base name, three
    // digits and their type. None when the page could not be made.
    std::optional<std::string> ExportFiles(const std::string& baseName);
    bool DeleteExportedFiles();

    // Directors, genres, year and countries from an announcement text.
    void ExtractCredits(const std::string& text);

    // The Review element; the short form leaves out the film data.
    std::string GetXml(const KernelLookup& kernel, bool shortForm) const;

    void Serialize(kd::Archive& archive) override;

    // A country, or countries joined by "-" or an em dash.
    static bool ParseCountryList(const std::string& piece, std::vector<std::uint8_t>& codes);

private:
    void ExtractDirectors(const std::string& text, const std::string& lower);
    void ExtractGenres(const std::string& lower);
    void ExtractYearAndCountries(const std::string& lower);
    bool ParseCreditsLine(const std::string& line);

    CKdMovie* film_ = nullptr; // not stored
    std::uint8_t year_ = 0;     // year - 1800, 0 unknown
    std::uint16_t series_ = 0;
    std::uint8_t flags_ = 0;
    std::vector<std::string> russianTitles_;
    std::vector<std::string> originalTitles_;
    std::vector<std::string> russianDirectors_;
    std::vector<std::string> nativeDirectors_;
    std::vector<CKdFile*> files_;
    std::vector<std::uint8_t> countries_;
    std::vector<std::uint8_t> genres_;
    std::vector<std::string> sourceNames_;
    std::vector<std::uint32_t> sourceIds_;
};
