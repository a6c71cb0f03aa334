/*
 * Keeps what the guide knows of one film and improves it from several sources: a programme's
 * analysed title fills gaps, announcements that agree with each other supply longer lists, and an
 * encyclopedia entry replaces most of the data. For the review search, FillReviewItem hands the
 * film to a plug-in, while SetSearchState and GetTextCard write the progress to searchLog_ in code
 * page 1251. Years are held as an offset from 1800 with 0 for unknown, so code that shows or
 * passes on a year tests for 0 before adding 1800. Serialize restores the stored fields and
 * rebuilds the log of a film that is still queued.
 */
#include "core/CKdMovie.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "core/CatalogueLookup.h"
#include "core/CKdTopic.h"
#include "core/CountryTable.h"
#include "core/FilmIdentity.h"
#include "core/HtmlText.h"
#include "core/KernelLookup.h"
#include "core/RecordText.h"
#include "core/TitleAnalysis.h"
#include "core/TitleMatching.h"
#include "core/XmlText.h"
#include "modules/include/KadrumModule.h"
#include "platform/archive/Archive.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdMovie, "CKdMovie", 1)

namespace {

// The texts of the search log.
struct LogTexts {
    std::string started = kd::Utf8ToCp1251("Начат поиск рецензий...");
    std::string nothingFound = kd::Utf8ToCp1251("Ни один подходящий документ не был найден.");
    std::string tryLater = kd::Utf8ToCp1251("Попробуйте повторить поиск в другой раз.");
    std::string failed = kd::Utf8ToCp1251("Поиск завершён. В процессе поиска произошли ошибки!");
    std::string found = kd::Utf8ToCp1251("Поиск завершён успешно.");
    std::string queued = kd::Utf8ToCp1251("Передача находится в очереди...");
    std::string title = kd::Utf8ToCp1251("     Название: ");
    std::string original = kd::Utf8ToCp1251("     Оригинально: ");
    std::string director = kd::Utf8ToCp1251("     Режиссёр: ");
    std::string year = kd::Utf8ToCp1251("     Год: ");
    std::string country = kd::Utf8ToCp1251("     Страна: ");
};

const LogTexts& Log()
{
    // Built on the first call and then kept, so the conversions to code page 1251 run once.
    static const LogTexts texts;
    return texts;
}

// Higher scores first; among equal scores announcements before reviews.
bool RanksBefore(const CKdReview* first, const CKdReview* second)
{
    const int firstScore = first->GetScore();
    const int secondScore = second->GetScore();
    if (firstScore != secondScore)
        return firstScore > secondScore;
    // Two announcements, or two reviews, with the same score compare as equal; the sort needs this
    // to be a valid ordering and then keeps their existing order.
    return first->IsAnnouncement() && !second->IsAnnouncement();
}

// The order of repeated bubble passes that swap only out-of-order neighbours:
// a stable sort.
void SortByRank(std::vector<const CKdReview*>& reviews)
{
    std::stable_sort(reviews.begin(), reviews.end(), RanksBefore);
}

// A zero-terminated malloc copy for a module; null when memory ran out.
char* MallocCopy(const std::string& text)
{
    // One byte more than the text for the terminating zero, which the copy below takes along from
    // c_str().
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Sets the field to a malloc copy of the tab-joined list; an empty list
// leaves it as it was.
bool FillList(char*& field, const std::vector<std::string>& list)
{
    if (list.empty())
        return true;
    // The field is set after the copy has succeeded, so a failure leaves its old value. Two titles
    // A and B become one text with a tab between them.
    char* copy = MallocCopy(JoinStrings(list, "\t"));
    if (copy == nullptr)
        return false;
    field = copy;
    return true;
}

template <class T>
void RefuseNulls(const std::vector<std::unique_ptr<T>>& items, const char* what)
{
    // The other methods dereference the entries without a test, so a null read from a damaged
    // archive has to be stopped while loading.
    for (const auto& item : items)
        if (!item)
            throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, what);
}

} // namespace

// Directors, genres and reviews start out empty, and the reference count starts at 0 until a
// programme takes hold of the film.
CKdMovie::CKdMovie(std::vector<std::string> russianTitles, std::vector<std::string> originalTitles,
                   std::vector<std::uint8_t> countries, std::uint8_t year, std::uint16_t series)
    : year_(year),
      series_(series),
      russianTitles_(std::move(russianTitles)),
      originalTitles_(std::move(originalTitles)),
      countries_(std::move(countries))
{
}

// ConsolidateReviews also uses the lengths of these joined texts to decide which of two lists says
// more.
std::string CKdMovie::GetRussianTitles() const { return JoinTitles(russianTitles_); }
std::string CKdMovie::GetOriginalTitles() const { return JoinTitles(originalTitles_); }
std::string CKdMovie::GetDirectors() const { return JoinStrings(russianDirectors_, "; "); }
std::string CKdMovie::GetNativeDirectors() const { return JoinStrings(nativeDirectors_, "; "); }

std::string CKdMovie::GetDirectorsText(char open, char close) const
{
    std::string text;
    for (std::size_t i = 0; i < russianDirectors_.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += NaturalOrderName(russianDirectors_[i]);
        // The native list may be shorter than the Russian one, so the position is tested before it
        // is read; an empty native name gets no brackets.
        if (i < nativeDirectors_.size() && !nativeDirectors_[i].empty()) {
            text += ' ';
            text += open;
            text += NaturalOrderName(nativeDirectors_[i]);
            text += close;
        }
    }
    return text;
}

int CKdMovie::CountReviews(bool announcements) const
{
    return static_cast<int>(std::count_if(reviews_.begin(), reviews_.end(), [&](const auto& review) {
        return review->IsAnnouncement() == announcements;
    }));
}

bool CKdMovie::HasReviewFrom(std::uint32_t expertId) const
{
    return std::any_of(reviews_.begin(), reviews_.end(),
                       [&](const auto& review) { return review->HasSource(expertId); });
}

bool CKdMovie::IsSameFilm(const CKdMovie& other, int mode) const
{
    // This film takes the programme's side of the comparison and the other one the film's side;
    // the order of the two arguments matters if the matching treats them differently.
    return MatchProgrammeToFilm(MakeFilmIdentity(*this), MakeFilmIdentity(other), mode);
}

bool CKdMovie::IsSameFilm(const CKdReview& review, int mode) const
{
    return MatchProgrammeToFilm(MakeFilmIdentity(*this), MakeFilmIdentity(review), mode);
}

bool CKdMovie::SetSearchState(std::uint16_t state, bool log)
{
    searchState_ = state;
    // Without log the state changes silently. The states none and queued add no line even with
    // log, which is why Serialize writes the queued line itself.
    if (!log)
        return true;
    switch (state) {
    case kSearchStarted:
        searchLog_.push_back(Log().started);
        break;
    case kSearchNothingFound:
        searchLog_.push_back(Log().nothingFound);
        searchLog_.push_back(Log().tryLater);
        // An empty line that sets this attempt apart from what is logged next.
        searchLog_.emplace_back();
        break;
    case kSearchFailed:
        searchLog_.push_back(Log().failed);
        break;
    case kSearchFound:
        searchLog_.push_back(Log().found);
        break;
    default:
        break;
    }
    return true;
}

bool CKdMovie::GetTextCard()
{
    // Lines are appended one by one for the parts the film has. If an exception interrupts this,
    // the lines already written stay in the log and the result is false.
    try {
        if (!russianTitles_.empty())
            searchLog_.push_back(Log().title + kd::ToUpper(GetRussianTitles()));
        if (!originalTitles_.empty())
            searchLog_.push_back(Log().original + kd::ToUpper(GetOriginalTitles()));
        if (!russianDirectors_.empty() || !nativeDirectors_.empty())
            searchLog_.push_back(Log().director + kd::ToUpper(GetDirectorsText('/', '/')));
        // A stored 194 is printed as 1994; an unknown year gets no line.
        if (year_ != 0)
            searchLog_.push_back(Log().year + kd::Format("%ld", static_cast<long>(year_) + 1800));
        if (!countries_.empty()) {
            std::vector<std::string> names;
            for (const std::uint8_t code : countries_)
                names.push_back(kd::ToUpper(CountryName(code)));
            searchLog_.push_back(Log().country + JoinStrings(names, ", "));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdMovie::FillReviewItem(ReviewQuery& query)
{
    // The four lists are copied in turn and the first failure ends the call, so the caller has to
    // free whatever was filled before it.
    if (!FillList(query.russianTitles, russianTitles_) || !FillList(query.originalTitles, originalTitles_) ||
        !FillList(query.directors, russianDirectors_) || !FillList(query.nativeDirectors, nativeDirectors_))
        return false;
    // Unlike the lists, the year is always written at this point: 0 stays 0 for unknown, and 194
    // becomes 1994.
    query.year = year_ != 0 ? year_ + 1800u : 0;
    if (!countries_.empty()) {
        auto* codes = static_cast<std::uint8_t*>(std::malloc(countries_.size()));
        if (codes == nullptr)
            return false;
        std::memcpy(codes, countries_.data(), countries_.size());
        // Count and pointer are set together after the copy succeeded, so the count never
        // describes a block that could not be allocated.
        query.countryCount = static_cast<std::uint32_t>(countries_.size());
        query.countries = codes;
    }
    // A plain pointer that does not raise the reference count: the film must outlive the query's
    // use of it.
    query.owner = this;
    return true;
}

void CKdMovie::ConsolidateReviews()
{
    // Works in two steps: first one announcement that matches the film is chosen as the yardstick,
    // then the reviews that match this yardstick give their data to the film. The pointers are
    // borrowed from reviews_, which must not change meanwhile.
    std::vector<const CKdReview*> candidates;
    for (const auto& review : reviews_)
        if (review->IsAnnouncement() && IsSameFilm(*review, 0))
            candidates.push_back(review.get());
    if (candidates.empty())
        return;

    // A single candidate needs no vote and is taken as it is.
    const CKdReview* chosen = candidates.front();
    if (candidates.size() > 1) {
        SortByRank(candidates);
        // The candidate that most of the later ones agree with; a tie leaves
        // none chosen.
        chosen = nullptr;
        // Starting at 0 makes a candidate without any agreement count as a tie, so two
        // announcements that contradict each other choose nothing.
        std::size_t bestCount = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            std::size_t count = 0;
            // Counting just the later candidates compares a pair once and favours the higher rank.
            // If A, B and C all agree, they count 2, 1 and 0, and A is chosen. If A agrees only
            // with B, and C only with D, then A counts 1, C ties with 1 and clears the choice, and
            // D's 0 does not restore it.
            for (std::size_t j = k + 1; j < candidates.size(); ++j)
                if (candidates[j]->IsSameFilm(*candidates[k], 0))
                    ++count;
            if (count > bestCount) {
                chosen = candidates[k];
                bestCount = count;
            } else if (count == bestCount) {
                chosen = nullptr;
            }
        }
        if (chosen == nullptr)
            return;
    }

    // From here on reviews count as well as announcements, again in order of rank.
    std::vector<const CKdReview*> all;
    for (const auto& review : reviews_)
        all.push_back(review.get());
    SortByRank(all);
    for (const CKdReview* review : all) {
        // The chosen one is let through by its address, without relying on a film matching itself.
        if (review != chosen && !review->IsSameFilm(*chosen, 0))
            continue;
        // A list is replaced when the other is strictly longer, so on equal length the film's own
        // data or the higher ranked review wins. Titles and directors are measured by their joined
        // text, countries and genres by the number of codes.
        if (review->GetRussianTitles().size() > GetRussianTitles().size())
            russianTitles_ = review->RussianTitles();
        if (review->GetOriginalTitles().size() > GetOriginalTitles().size())
            originalTitles_ = review->OriginalTitles();
        if (review->GetDirectors().size() > GetDirectors().size())
            russianDirectors_ = review->RussianDirectors();
        if (review->GetNativeDirectors().size() > GetNativeDirectors().size())
            nativeDirectors_ = review->NativeDirectors();
        if (review->Countries().size() > countries_.size())
            countries_ = review->Countries();
        if (review->Genres().size() > genres_.size())
            genres_ = review->Genres();
        // A known year gives way only to one more than two years off: with 1994 stored, 1996
        // changes nothing, but 1997 replaces it.
        if (review->GetYear() != 0 && (year_ == 0 || std::abs(int{review->GetYear()} - int{year_}) > 2))
            year_ = review->GetYear();
        if (series_ == 0 && review->GetSeries() != 0)
            series_ = review->GetSeries();
    }
}

bool CKdMovie::MatchCatalogue(CatalogueLookup& catalogue)
{
    // A title alone is too little to name a film, so at least one title and one director entry are
    // required before the catalogue is asked.
    if (russianTitles_.empty() && originalTitles_.empty())
        return false;
    if (russianDirectors_.empty() && nativeDirectors_.empty())
        return false;

    // Directors unknown to the catalogue are left out of the search; the list may end up empty.
    std::vector<std::string> knownDirectors;
    for (const std::string& name : russianDirectors_)
        if (catalogue.HasDirector(name))
            knownDirectors.push_back(name);

    std::vector<std::uint32_t> filmIds;
    if (!catalogue.FindMovies(russianTitles_, knownDirectors, filmIds) || filmIds.empty())
        return false;
    const std::uint32_t filmId = filmIds.front();
    // The same film may be found several times, but a second, different id makes the match
    // ambiguous: 7, 7 is accepted, 7, 9 is refused. Up to here and through the next test the film
    // is unchanged.
    if (std::any_of(filmIds.begin(), filmIds.end(), [&](std::uint32_t id) { return id != filmId; }))
        return false;

    CatalogueLookup::Film film;
    if (russianTitles_.empty() || !catalogue.GetFilm(filmId, film))
        return false;

    // The first Russian title stays in front as the one the film is known by, and the catalogue's
    // titles follow it. It is copied out because the list it stands in is about to be overwritten.
    const std::string kept = russianTitles_.front();
    std::string keptKey = kept;
    MakeTitleKey(keptKey);
    russianTitles_.assign(1, kept);
    originalTitles_.clear();
    for (const CatalogueLookup::Title& title : film.titles) {
        if (!title.russian) {
            originalTitles_.push_back(title.text);
            continue;
        }
        std::string key = title.text;
        MakeTitleKey(key);
        // Comparing keys instead of texts keeps out a catalogue title that differs from the kept
        // one just in what the key ignores.
        if (key != keptKey)
            russianTitles_.push_back(title.text);
    }

    russianDirectors_.clear();
    nativeDirectors_.clear();
    for (const CatalogueLookup::Director& director : film.directors) {
        if (!director.named)
            continue;
        // Both lists grow together, even when a native name is empty, since GetDirectorsText pairs
        // them by position.
        russianDirectors_.push_back(director.russianName);
        nativeDirectors_.push_back(director.nativeName);
    }

    // Genres are taken over even when the catalogue has none, whereas year and countries keep
    // their old values if the catalogue lacks them.
    genres_ = film.genres;
    if (film.year != 0)
        year_ = film.year;
    if (!film.countries.empty())
        countries_ = film.countries;
    return true;
}

bool CKdMovie::AdoptReviewGenres()
{
    // The film's own genres take part: a review must have strictly more to replace them, and among
    // reviews with equally many the first one wins.
    for (const auto& review : reviews_)
        if (review->Genres().size() > genres_.size())
            genres_ = review->Genres();
    return !genres_.empty();
}

void CKdMovie::MergeFromTopic(CKdTopic& topic)
{
    // The analysis has to come first, as the parts read next are its results.
    topic.Analyse();
    MergeTitleParts(topic.GetRussianTitle(), topic.GetOriginalTitle(), topic.GetCountries(), topic.GetYear(),
                    topic.GetSeries());
}

void CKdMovie::MergeFromTitle(const ParsedTitle& title)
{
    MergeTitleParts(title.russian, title.original, title.countries, title.year, title.series);
}

void CKdMovie::MergeTitleParts(const std::string& russian, const std::string& original,
                               const std::vector<std::uint8_t>& countries, std::uint8_t year, std::uint16_t series)
{
    // The fields are tested separately, so a film with a title but no year still gains the year.
    // Nothing already known is overwritten, and merging the same title twice changes nothing.
    if (russianTitles_.empty() && !russian.empty())
        russianTitles_.push_back(russian);
    if (originalTitles_.empty() && !original.empty())
        originalTitles_.push_back(original);
    if (countries_.empty())
        countries_ = countries;
    if (year_ == 0)
        year_ = year;
    if (series_ == 0)
        series_ = series;
}

const kd::SerialObject* CKdMovie::FindText(std::string_view pattern, bool wholeWord) const
{
    // The film's own texts are searched before reviews and advices, so a hit in a title hides
    // later ones. The result points into the film and stays its property.
    for (const auto* list : {&russianTitles_, &originalTitles_, &russianDirectors_, &nativeDirectors_})
        for (const std::string& text : *list)
            if (FindWord(text, pattern, wholeWord))
                return this;
    for (const auto& review : reviews_)
        if (review->FindText(pattern, wholeWord))
            return review.get();
    for (const auto& advice : advices_)
        if (FindWord(advice->GetBody(), pattern, wholeWord))
            return advice.get();
    return nullptr;
}

std::string CKdMovie::GetXml(const KernelLookup& kernel, int mode) const
{
    std::string xml = "<Movie";
    if (year_ != 0)
        xml += kd::Format(" Year=\"%ld\"", static_cast<long>(year_) + 1800);
    if (series_ != 0)
        xml += kd::Format(" Serie=\"%ld\"", static_cast<long>(series_));
    xml += ">\n";
    if (!comment_.empty())
        xml += "  <Comment Local=\"0\">" + EscapeXmlText(FlattenLines(comment_, false)) + "</Comment>\n";
    xml += TranslationsXml(russianTitles_, originalTitles_);
    xml += CreditsXml(russianDirectors_, nativeDirectors_);
    xml += StatesXml(countries_);
    xml += GenresXml(genres_);
    // The short mode affects the reviews alone; advices are written the same way as in the full
    // mode.
    if (mode != kXmlNoReviews) {
        if (!reviews_.empty()) {
            xml += "  <Reviews>\n";
            for (const auto& review : reviews_)
                xml += IndentXml(review->GetXml(kernel, mode == kXmlShortReviews), 4) + "\n";
            xml += "  </Reviews>\n";
        }
        if (!advices_.empty()) {
            xml += "  <Advices>\n";
            for (const auto& advice : advices_)
                xml += IndentXml(advice->GetXml(kernel), 4) + "\n";
            xml += "  </Advices>\n";
        }
    }
    xml += "</Movie>";
    return xml;
}

void CKdMovie::Serialize(kd::Archive& archive)
{
    // This sequence is the stored format: the reading branch and the arrays below must keep the
    // same order, or existing databases are misread. The array calls serve both directions.
    if (archive.IsStoring())
        archive << year_ << series_ << searchState_ << comment_;
    else
        archive >> year_ >> series_ >> searchState_ >> comment_;
    archive.SerializeArray(russianTitles_);
    archive.SerializeArray(originalTitles_);
    archive.SerializeArray(russianDirectors_);
    archive.SerializeArray(nativeDirectors_);
    archive.SerializeArray(countries_);
    archive.SerializeArray(genres_);
    archive.SerializeOwned(reviews_);
    archive.SerializeOwned(advices_);
    archive.SerializeArray(askedExperts_);
    if (archive.IsStoring())
        return;

    // Must precede any use of the entries, and the exception makes the load fail.
    RefuseNulls(reviews_, "film with an empty review entry");
    RefuseNulls(advices_, "film with an empty advice entry");
    // A search that ran when the database was saved is queued again.
    if (searchState_ == kSearchStarted)
        searchState_ = kSearchQueued;
    // The log is not stored, so a film that waits for its search gets the queued line and its card
    // anew. Films in other states start with an empty log.
    searchLog_.clear();
    if (searchState_ == kSearchQueued) {
        searchLog_.push_back(Log().queued);
        GetTextCard();
    }
}
