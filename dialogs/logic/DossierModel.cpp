/*
 * Loads a topic and its film into plain editable fields and writes them back on Store. The
 * constructor fills the fields and the lists of suggestions from the film and its reviews, or from
 * the topic's own analysis when it has no film. Reviews marked for deletion stay in the film,
 * merely hidden from Items, until Store removes them. Check must have accepted the texts before
 * Store runs, because Store narrows the numbers without testing them.
 */
#include "dialogs/logic/DossierModel.h"

#include <algorithm>
#include <memory>

#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/CountryTable.h"
#include "dialogs/logic/DirectorName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr int kYearBase = 1800;
constexpr int kLastSeries = 65535;

// Keeps the first spelling met: a later one differing only in case is dropped, so the order of the
// calls decides which is offered.
void AddUnique(std::vector<std::string>& list, const std::string& text)
{
    if (text.empty())
        return;
    if (std::none_of(list.begin(), list.end(), [&text](const std::string& entry) { return kd::EqualsNoCase(entry, text); }))
        list.push_back(text);
}

// Years are stored in one byte counted from 1800, with 0 for unknown: 195 is 1995, and 255 the
// last possible, 2055.
std::string YearText(std::uint8_t year) { return year == 0 ? std::string() : std::to_string(year + kYearBase); }

// Moves a listed title to the front in its new spelling, or inserts it. An empty title leaves the
// list as it was. The title must not refer to an element of the list itself, since the erase would
// invalidate it.
void PutFirst(std::vector<std::string>& titles, const std::string& title)
{
    if (title.empty())
        return;
    const auto it = std::find_if(titles.begin(), titles.end(),
                                 [&title](const std::string& entry) { return kd::EqualsNoCase(entry, title); });
    if (it != titles.end())
        titles.erase(it);
    titles.insert(titles.begin(), title);
}

std::string StoredComment(std::string text)
{
    kd::Trim(text);
    kd::Replace(text, "\r\n", "\n");
    return text;
}

std::string ReviewTitle(const CKdReview& review)
{
    // The first Russian title is preferred, then the first original one. With two countries and a
    // year the result reads "Title [A-B, 1995]"; with neither, the brackets are left out.
    std::string text = !review.RussianTitles().empty() ? review.RussianTitles().front()
                       : !review.OriginalTitles().empty() ? review.OriginalTitles().front()
                                                          : std::string();
    if (review.Countries().empty() && review.GetYear() == 0)
        return text;
    text += " [";
    for (std::size_t i = 0; i < review.Countries().size(); ++i) {
        if (i > 0)
            text += "-";
        text += CountryName(review.Countries()[i]);
    }
    if (review.GetYear() != 0) {
        if (!review.Countries().empty())
            text += ", ";
        text += YearText(review.GetYear());
    }
    return text + "]";
}

} // namespace

DossierModel::DossierModel(CKdTopic& topic, const CKdKernel& kernel) : topic_(topic)
{
    if (const CKdMovie* film = topic.GetFilm()) {
        for (const auto& review : film->Reviews()) {
            for (const std::string& title : review->RussianTitles())
                AddUnique(russianTitles_, title);
            for (const std::string& title : review->OriginalTitles())
                AddUnique(nativeTitles_, title);
            AddUnique(years_, YearText(review->GetYear()));
        }
        for (const std::string& title : film->RussianTitles())
            AddUnique(russianTitles_, title);
        for (const std::string& title : film->OriginalTitles())
            AddUnique(nativeTitles_, title);
        if (!film->RussianTitles().empty())
            russianTitle = film->RussianTitles().front();
        if (!film->OriginalTitles().empty())
            nativeTitle = film->OriginalTitles().front();
        yearText = YearText(film->GetYear());
        seriesText = film->GetSeries() == 0 ? std::string() : std::to_string(film->GetSeries());
        // Native names are matched to Russian ones by index; a film with fewer native names leaves
        // the remaining directors without the slashes.
        const auto& native = film->NativeDirectors();
        for (std::size_t i = 0; i < film->RussianDirectors().size(); ++i) {
            std::string text = film->RussianDirectors()[i];
            if (i < native.size())
                text += " /" + native[i] + "/";
            directors.push_back(std::move(text));
        }
        countries = film->Countries();
        filmComment = film->GetComment();
        hasReviews_ = !film->Reviews().empty();
    } else {
        // Analyse runs before the topic's titles, year, series and countries are read.
        topic.Analyse();
        russianTitle = topic.GetRussianTitle();
        nativeTitle = topic.GetOriginalTitle();
        yearText = YearText(topic.GetYear());
        seriesText = topic.GetSeries() == 0 ? std::string() : std::to_string(topic.GetSeries());
        countries = topic.GetCountries();
    }
    // The current values join the suggestions last, so the film's year or the analysed values are
    // offered even when no review has them.
    AddUnique(russianTitles_, russianTitle);
    AddUnique(nativeTitles_, nativeTitle);
    AddUnique(years_, yearText);
    topicComment = topic.GetComment();

    // This text stays when the topic has no source or the kernel does not find its expert.
    std::string source = kd::Utf8ToCp1251("неизвестный");
    if (topic.GetSource() != 0)
        if (const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(topic.GetSource()), true))
            source = expert->GetTitle();
    sourceLine_ = kd::Utf8ToCp1251("Источник сведений: ") + source;
    if (topic.GetConfirmations() != 0)
        sourceLine_ += kd::Format(kd::Utf8ToCp1251(". Подтверждений: %ld.").c_str(),
                                  static_cast<long>(topic.GetConfirmations()));
    else
        sourceLine_ += kd::Utf8ToCp1251(". Подтверждений пока нет.");
}

CKdMovie* DossierModel::GetFilm() const { return topic_.GetFilm(); }

std::vector<std::uint8_t> DossierModel::GetOtherCountries() const
{
    std::vector<std::uint8_t> codes;
    // Rows without a Russian name are left out, and so are countries already chosen; the table's
    // order is kept.
    for (const CountryRow& row : CountryTable::Rows())
        if (!row.russian.empty() && std::find(countries.begin(), countries.end(), row.code) == countries.end())
            codes.push_back(row.code);
    return codes;
}

std::vector<DossierModel::ReviewItem> DossierModel::Items(bool announcements) const
{
    std::vector<ReviewItem> items;
    const CKdMovie* film = topic_.GetFilm();
    if (film == nullptr)
        return items;
    for (const auto& review : film->Reviews()) {
        // One call lists announcements and the other the remaining reviews; a marked review
        // appears in neither.
        if (review->IsAnnouncement() != announcements
            || std::find(marked_.begin(), marked_.end(), review.get()) != marked_.end())
            continue;
        items.push_back({review.get(), review->GetSourceNames() + ": " + ReviewTitle(*review)});
    }
    // Entries with equal texts keep the film's order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ReviewItem& a, const ReviewItem& b) { return kd::CompareNoCase(a.text, b.text) < 0; });
    return items;
}

// Stores a plain pointer to a review the film holds, so the review must stay in the film until
// Store. Marking it twice has no further effect.
void DossierModel::MarkForDeletion(CKdReview* review)
{
    if (review != nullptr && std::find(marked_.begin(), marked_.end(), review) == marked_.end())
        marked_.push_back(review);
}

void DossierModel::MarkAllForDeletion()
{
    marked_.clear();
    if (const CKdMovie* film = topic_.GetFilm())
        for (const auto& review : film->Reviews())
            marked_.push_back(review.get());
}

DossierModel::Refusal DossierModel::Check() const
{
    // An empty text passes as unknown and is stored as 0; a series typed as 0 is refused.
    if (!yearText.empty()) {
        const std::int32_t year = kd::ReadDecimal(yearText);
        if (year < kFirstYear || year > kLastYear)
            return Refusal::Year;
    }
    if (!seriesText.empty()) {
        const std::int32_t series = kd::ReadDecimal(seriesText);
        if (series < 1 || series > kLastSeries)
            return Refusal::Series;
    }
    return Refusal::None;
}

// The text is returned as UTF-8, without the conversion to Windows-1251 that the source line gets.
const char* DossierModel::RefusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Year:
        return "Год выпуска фильма указан неверно!";
    case Refusal::Series:
        return "Номер серии фильма указан неверно!";
    case Refusal::None:
        break;
    }
    return "";
}

void DossierModel::Store(CKdBase& database)
{
    CKdMovie* film = topic_.GetFilm();
    if (film == nullptr)
        film = database.CreateMovie(topic_);
    // Without a film nothing is written, not even the topic's comment, and the marks remain.
    if (film == nullptr)
        return;
    PutFirst(film->RussianTitles(), russianTitle);
    PutFirst(film->OriginalTitles(), nativeTitle);

    // Both lists are rebuilt together with one entry per director, an empty native name included,
    // so that their indexes keep matching.
    film->RussianDirectors().clear();
    film->NativeDirectors().clear();
    for (const std::string& director : directors) {
        const int slash = kd::Find(director, '/');
        std::string russian = slash < 0 ? director : kd::Left(director, slash);
        kd::TrimRight(russian);
        std::string native = slash < 0 ? std::string() : kd::Mid(director, slash + 1);
        kd::TrimLeft(native);
        // "Лин, Дэвид /Lean, David/" has left "Lean, David/" here; without its closing slash the
        // native name is "Lean, David".
        if (!native.empty() && native.back() == '/') {
            native.pop_back();
            kd::TrimRight(native);
        }
        film->RussianDirectors().push_back(std::move(russian));
        film->NativeDirectors().push_back(std::move(native));
    }

    // Relies on Check for the range: 1995 - 1800 = 195 fits the byte, while 2056 would wrap to 0
    // and read as unknown.
    film->SetYear(yearText.empty() ? 0 : static_cast<std::uint8_t>(kd::ReadDecimal(yearText) - kYearBase));
    film->SetSeries(seriesText.empty() ? 0 : static_cast<std::uint16_t>(kd::ReadDecimal(seriesText)));
    film->Countries() = countries;

    for (CKdReview* review : marked_) {
        auto& reviews = film->Reviews();
        const auto it = std::find_if(reviews.begin(), reviews.end(),
                                     [review](const auto& entry) { return entry.get() == review; });
        // A marked review no longer in the film is skipped before its pointer is used.
        if (it == reviews.end())
            continue;
        // The first asked expert that is a source of the review is taken off the list, so the film
        // no longer records it as asked.
        auto& asked = film->AskedExperts();
        if (const auto source = std::find_if(asked.begin(), asked.end(),
                                             [review](std::uint32_t id) { return review->HasSource(id); });
            source != asked.end())
            asked.erase(source);
        // Files are dealt with while the review still exists; erasing its entry may destroy it.
        review->DeleteExportedFiles();
        database.ReleaseReviewFiles(*review);
        reviews.erase(it);
    }
    // The pointers may no longer be valid, and a second Store must not go through them again.
    marked_.clear();

    topic_.SetComment(StoredComment(topicComment));
    film->SetComment(StoredComment(filmComment));
}
