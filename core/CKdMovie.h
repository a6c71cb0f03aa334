#pragma once
// A film as the guide knows it: titles, directors, year, series, countries,
// genres, the user's comment for every showing, and the announcements,
// reviews and recommendations collected for it. Programmes showing the same
// film share one film through a counted reference; the database owns the
// films and removes one whose count falls to 0. A film is also the unit of
// the review queue and keeps the state and log of its review search.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CKdAdvice.h"
#include "core/CKdReview.h"
#include "platform/archive/SerialObject.h"

struct ParsedTitle;
struct ReviewQuery;
class CatalogueLookup;
class CKdTopic;
class KernelLookup;

class CKdMovie : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdMovie)
public:
    // Review search states.
    enum SearchState : std::uint16_t {
        kSearchNone = 0,
        kSearchQueued = 1,
        kSearchStarted = 2,
        kSearchNothingFound = 3,
        kSearchFailed = 4,
        kSearchFound = 5,
    };

    // Modes of the Movie element.
    static constexpr int kXmlFull = 0;
    static constexpr int kXmlShortReviews = 1;
    static constexpr int kXmlNoReviews = 2;

    CKdMovie() = default;
    CKdMovie(std::vector<std::string> russianTitles, std::vector<std::string> originalTitles,
             std::vector<std::uint8_t> countries, std::uint8_t year, std::uint16_t series);
    ~CKdMovie() override = default;

    CKdMovie(const CKdMovie&) = delete;
    CKdMovie& operator=(const CKdMovie&) = delete;

    std::uint8_t GetYear() const { return year_; }
    void SetYear(std::uint8_t year) { year_ = year; }
    std::uint16_t GetSeries() const { return series_; }
    void SetSeries(std::uint16_t series) { series_ = series; }

    // Programmes holding the film (not stored: the programmes raise it as
    // they load).
    int GetReferences() const { return *references_; }
    void AddReference() { ++*references_; }
    // The count after the release.
    int ReleaseReference() { return --*references_; }
    // Expires with the film. A holder that may outlive the film (the objects
    // of a failed load are deleted in any order) checks it before touching
    // the count.
    std::weak_ptr<const void> Lifetime() const { return references_; }

    std::uint16_t GetSearchState() const { return searchState_; }
    // The moment from which a queued film waits before it is searched again.
    std::time_t GetRetryTime() const { return retryTime_; }
    void SetRetryTime(std::time_t time) { retryTime_ = time; }

    std::string GetComment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }

    std::vector<std::string>& RussianTitles() { return russianTitles_; }
    const std::vector<std::string>& RussianTitles() const { return russianTitles_; }
    std::vector<std::string>& OriginalTitles() { return originalTitles_; }
    const std::vector<std::string>& OriginalTitles() const { return originalTitles_; }
    // Surname, comma, blank, given name.
    std::vector<std::string>& RussianDirectors() { return russianDirectors_; }
    const std::vector<std::string>& RussianDirectors() const { return russianDirectors_; }
    // Same positions as the Russian directors; may be shorter.
    std::vector<std::string>& NativeDirectors() { return nativeDirectors_; }
    const std::vector<std::string>& NativeDirectors() const { return nativeDirectors_; }
    std::vector<std::uint8_t>& Countries() { return countries_; }
    const std::vector<std::uint8_t>& Countries() const { return countries_; }
    std::vector<std::uint8_t>& Genres() { return genres_; }
    const std::vector<std::uint8_t>& Genres() const { return genres_; }
    std::vector<std::string>& SearchLog() { return searchLog_; }
    const std::vector<std::string>& SearchLog() const { return searchLog_; }
    std::vector<std::unique_ptr<CKdReview>>& Reviews() { return reviews_; }
    const std::vector<std::unique_ptr<CKdReview>>& Reviews() const { return reviews_; }
    std::vector<std::unique_ptr<CKdAdvice>>& Advices() { return advices_; }
    const std::vector<std::unique_ptr<CKdAdvice>>& Advices() const { return advices_; }
    // Experts already asked for reviews of the film.
    std::vector<std::uint32_t>& AskedExperts() { return askedExperts_; }
    const std::vector<std::uint32_t>& AskedExperts() const { return askedExperts_; }

    // The title lists as "A (B / C)".
    std::string GetRussianTitles() const;
    std::string GetOriginalTitles() const;
    // The directors joined with "; ".
    std::string GetDirectors() const;
    std::string GetNativeDirectors() const;
    // The Russian directors in natural order, each followed by its native
    // name in natural order between the two characters when there is one.
    std::string GetDirectorsText(char open, char close) const;

    // Reviews (false) or announcements (true).
    int CountReviews(bool announcements) const;
    bool HasReviewFrom(std::uint32_t expertId) const;
    bool IsSameFilm(const CKdMovie& other, int mode) const;
    bool IsSameFilm(const CKdReview& review, int mode) const;

    // Stores the state and, with log, appends its lines to the search log.
    bool SetSearchState(std::uint16_t state, bool log);
    // Appends the film's card to the search log.
    bool GetTextCard();

    // Fills the query block of a review plug-in from the film: titles and
    // directors as tab-joined texts allocated with malloc (the caller frees
    // them), the year, a malloc copy of the country codes, and the film
    // itself as owner. Lists that are empty leave their fields as they were.
    // False when memory ran out (the fields filled so far stay).
    bool FillReviewItem(ReviewQuery& query);

    // Fills the film's data from the announcements that agree best with each
    // other and with the film.
    void ConsolidateReviews();
    // Replaces titles, directors, genres, year and countries by those of the
    // one encyclopedia film that the titles and directors name; true when
    // that happened.
    bool MatchCatalogue(CatalogueLookup& catalogue);
    // Takes the genres of the review with the most; true when the film then
    // has genres.
    bool AdoptReviewGenres();
    // Fills what the film lacks from the programme's analysed title.
    void MergeFromTopic(CKdTopic& topic);
    // The same from a title's analysis (ParseProgrammeTitle).
    void MergeFromTitle(const ParsedTitle& title);

    // The film itself, one of its reviews or one of its advices in which the
    // pattern occurs; null when none.
    const kd::SerialObject* FindText(std::string_view pattern, bool wholeWord) const;

    // The Movie element (several lines, no trailing line feed).
    std::string GetXml(const KernelLookup& kernel, int mode) const;

    void Serialize(kd::Archive& archive) override;

private:
    void MergeTitleParts(const std::string& russian, const std::string& original,
                         const std::vector<std::uint8_t>& countries, std::uint8_t year, std::uint16_t series);

    std::uint8_t year_ = 0;     // year - 1800, 0 unknown
    std::uint16_t series_ = 0;
    std::shared_ptr<int> references_ = std::make_shared<int>(0); // not stored
    std::uint16_t searchState_ = kSearchNone;
    std::time_t retryTime_ = 0; // not stored
    std::string comment_;
    std::vector<std::string> russianTitles_;
    std::vector<std::string> originalTitles_;
    std::vector<std::string> russianDirectors_;
    std::vector<std::string> nativeDirectors_;
    std::vector<std::uint8_t> countries_;
    std::vector<std::uint8_t> genres_;
    std::vector<std::string> searchLog_; // not stored
    std::vector<std::unique_ptr<CKdReview>> reviews_;
    std::vector<std::unique_ptr<CKdAdvice>> advices_;
    std::vector<std::uint32_t> askedExperts_;
};
