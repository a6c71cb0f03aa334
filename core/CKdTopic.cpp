/*
 * Fills, caches, compares, prints and stores one broadcast. Category, split titles and genres are
 * worked out on first demand, and a flag bit for each records that its part is present; clearing
 * the bit drops the data, so it is derived again. ResolveCategory, IsSameProgramme and MatchesText
 * run Analyse themselves, while GetXml is const and prints only what has been derived by then. The
 * film is reached through GetFilm, which yields null once the film's lifetime token has expired.
 */
#include "core/CKdTopic.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

#include "core/CatalogueLookup.h"
#include "core/ChannelEntryLookup.h"
#include "core/CKdCategory.h"
#include "core/CKdMovie.h"
#include "core/FilmIdentity.h"
#include "core/HtmlText.h"
#include "core/KernelLookup.h"
#include "core/RecordText.h"
#include "core/TitleAnalysis.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdTopic, "CKdTopic", 1)

namespace {

std::tm BrokenDown(std::time_t time, bool localTime)
{
    std::tm parts{};
    if (localTime)
        localtime_r(&time, &parts);
    else
        gmtime_r(&time, &parts);
    return parts;
}

std::string FormatDate(const std::tm& parts)
{
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give "2024-01-05".
    return kd::Format("%04ld-%02ld-%02ld", static_cast<long>(parts.tm_year) + 1900, static_cast<long>(parts.tm_mon) + 1,
                      static_cast<long>(parts.tm_mday));
}

std::string FormatDateTime(std::time_t time, bool localTime)
{
    const std::tm parts = BrokenDown(time, localTime);
    return FormatDate(parts) +
           kd::Format(" %02ld:%02ld", static_cast<long>(parts.tm_hour), static_cast<long>(parts.tm_min));
}

std::int32_t StoredTime(std::time_t time)
{
    // The archive keeps times in 32 bits. A time past 2147483647 (January 2038) stops the save
    // with an exception instead of wrapping into a wrong date.
    if (time < std::numeric_limits<std::int32_t>::min() || time > std::numeric_limits<std::int32_t>::max())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "time outside the stored range");
    return static_cast<std::int32_t>(time);
}

// Reads only the cached parts, so Analyse has to run first. Empty titles are left out, so the
// lists never hold an empty entry.
FilmIdentity AnalysedIdentity(const CKdTopic& topic)
{
    FilmIdentity identity;
    if (!topic.GetRussianTitle().empty())
        identity.russianTitles.push_back(topic.GetRussianTitle());
    if (!topic.GetOriginalTitle().empty())
        identity.originalTitles.push_back(topic.GetOriginalTitle());
    identity.year = topic.GetYear();
    identity.series = topic.GetSeries();
    identity.countries = topic.GetCountries();
    return identity;
}

bool Contains(std::string_view text, std::string_view what) { return kd::Find(text, what) >= 0; }

} // namespace

CKdTopic::CKdTopic(std::time_t day, std::time_t start, std::time_t finish, std::string title, std::uint16_t channel,
                   std::uint32_t source, bool verified, bool excluded)
    : day_(day),
      start_(start),
      finish_(finish),
      title_(std::move(title)),
      channel_(channel),
      source_(source),
      flags_(static_cast<std::uint8_t>((verified ? kVerified : 0) | (excluded ? kExcluded : 0)))
{
}

// The film is taken through GetFilm, so a copy of a broadcast whose film has expired holds none.
// The derived data is copied together with its flags, and the copy needs no new analysis.
CKdTopic::CKdTopic(const CKdTopic& other)
    : kd::SerialObject(other),
      day_(other.day_),
      start_(other.start_),
      finish_(other.finish_),
      title_(other.title_),
      film_(other.GetFilm()),
      filmLifetime_(other.filmLifetime_),
      channel_(other.channel_),
      mark_(other.mark_),
      source_(other.source_),
      comment_(other.comment_),
      confirmations_(other.confirmations_),
      groupKey_(other.groupKey_),
      flags_(other.flags_),
      category_(other.category_),
      russianTitle_(other.russianTitle_),
      originalTitle_(other.originalTitle_),
      year_(other.year_),
      series_(other.series_),
      countries_(other.countries_),
      genres_(other.genres_)
{
    // Balances the release that the copy's own destructor makes.
    if (film_ != nullptr)
        film_->AddReference();
}

CKdTopic::~CKdTopic() { BindFilm(nullptr); }

void CKdTopic::BindFilm(CKdMovie* film)
{
    CKdMovie* const held = GetFilm();
    // Binding the film already held leaves its count alone. When the film has expired and null is
    // asked for, film_ keeps the old address, which GetFilm goes on hiding.
    if (film == held)
        return;
    // Only a live film is released; for an expired one held is null, so its memory is not touched.
    if (held != nullptr)
        held->ReleaseReference();
    film_ = film;
    filmLifetime_.reset();
    if (film_ != nullptr) {
        film_->AddReference();
        filmLifetime_ = film_->Lifetime();
    }
}

void CKdTopic::SetFlags(std::uint8_t flags)
{
    // The derived bits come from the present flags, the others from the argument: 0x0D with an
    // argument of 0x22 gives 0x0C | 0x22 = 0x2E, so the verified bit goes and the cache bits stay.
    flags_ = static_cast<std::uint8_t>((flags_ & kDerivedFlags) | (flags & ~kDerivedFlags));
}

void CKdTopic::SetCategory(int category)
{
    // Even -1 counts as resolved, and ResolveCategory then leaves it until ClearFlags drops the
    // bit.
    category_ = category;
    flags_ |= kCategoryResolved;
}

// Stored bits passed here are cleared too, with no data to drop. SetTitle does not touch the
// cache, so a caller that changes the title must clear the derived bits to have them worked out
// afresh.
std::uint8_t CKdTopic::ClearFlags(std::uint8_t bits)
{
    if (bits & kCategoryResolved)
        category_ = -1;
    if (bits & kTitleAnalysed) {
        russianTitle_.clear();
        originalTitle_.clear();
        year_ = 0;
        series_ = 0;
        countries_.clear();
    }
    if (bits & kGenresDetected)
        genres_.clear();
    flags_ &= static_cast<std::uint8_t>(~bits);
    return flags_;
}

// Rules run from strongest to weakest: film with year and country, title with both, category words
// in list order, film or title with only one of the two, the channel's fallback, the last
// category.
bool CKdTopic::ResolveCategory(const std::vector<std::unique_ptr<CKdCategory>>& categories, int filmCategory,
                               int fallback)
{
    if (flags_ & kCategoryResolved)
        return false;
    const bool recogniseFilms = filmCategory >= 0;
    bool filmLike = false;
    if (const CKdMovie* film = GetFilm()) {
        const bool hasYear = film->GetYear() != 0;
        const bool hasCountry = !film->Countries().empty();
        if (recogniseFilms && hasYear && hasCountry) {
            SetCategory(filmCategory);
            return true;
        }
        // A year or a country alone is a weak sign; it is kept back until the category words have
        // found nothing.
        filmLike = hasYear || hasCountry;
    }

    // The result can be ignored: after a failed analysis year_ is 0 and countries_ is empty, so
    // the tests below simply do not hold.
    Analyse();
    if (recogniseFilms && year_ != 0 && !countries_.empty()) {
        SetCategory(filmCategory);
        return true;
    }
    filmLike = filmLike || year_ != 0 || !countries_.empty();

    // Only the title is lowered, so a category word matches only when it is itself in lower case.
    // It also matches inside a longer word.
    const std::string lower = kd::ToLower(title_);
    const auto occurs = [&lower](const std::string& word) { return lower.find(word) != std::string::npos; };
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CKdCategory& category = *categories[i];
        if (category.GetId() == 1 && !recogniseFilms)
            continue;
        const auto& include = category.GetInclude();
        const auto& exclude = category.GetExclude();
        // A category without include words is never chosen here, while an empty exclude list
        // blocks nothing. The first match wins, so list order matters.
        if (std::any_of(include.begin(), include.end(), occurs) &&
            std::none_of(exclude.begin(), exclude.end(), occurs)) {
            // The position in the list is stored, not the category's id; GetXml looks it up by
            // position again.
            SetCategory(static_cast<int>(i));
            return true;
        }
    }

    if (filmLike && recogniseFilms) {
        SetCategory(filmCategory);
        return true;
    }
    if (fallback >= 0) {
        SetCategory(fallback);
        return true;
    }
    // An empty list gives -1, still marked as resolved.
    SetCategory(static_cast<int>(categories.size()) - 1);
    return false;
}

bool CKdTopic::Analyse()
{
    if (flags_ & kTitleAnalysed)
        return true;
    // Parsing into a local leaves the members and the flag untouched on failure, so a later call
    // starts clean.
    ParsedTitle parsed;
    if (!ParseProgrammeTitle(title_, parsed))
        return false;
    russianTitle_ = std::move(parsed.russian);
    originalTitle_ = std::move(parsed.original);
    countries_ = std::move(parsed.countries);
    year_ = parsed.year;
    series_ = parsed.series;
    flags_ |= kTitleAnalysed;
    return true;
}

bool CKdTopic::DetectGenres()
{
    if (flags_ & kGenresDetected)
        return false;
    genres_.clear();
    DetectProgrammeGenres(title_, genres_);
    // Set even when no genre was found, so a title without genres is not searched again.
    flags_ |= kGenresDetected;
    return !genres_.empty();
}

// Both broadcasts may have their caches filled, which is why neither is const.
bool CKdTopic::IsSameProgramme(CKdTopic& other, int mode)
{
    Analyse();
    other.Analyse();
    return MatchProgrammeToFilm(AnalysedIdentity(*this), AnalysedIdentity(other), mode);
}

const kd::SerialObject* CKdTopic::MatchesText(std::string_view pattern, bool wholeWord, bool titlesOnly)
{
    // The raw title is tried first, which spares the analysis when it already matches.
    if (FindWord(title_, pattern, wholeWord))
        return this;
    Analyse();
    if (FindWord(russianTitle_, pattern, wholeWord) || FindWord(originalTitle_, pattern, wholeWord))
        return this;
    const CKdMovie* film = GetFilm();
    if (titlesOnly || film == nullptr)
        return nullptr;
    return film->FindText(pattern, wholeWord);
}

bool CKdTopic::HasBetterTitleThan(const std::string& other) const
{
    // Asked of every delivered programme that lands on a stored one: a byte
    // table instead of a search of the letters for each byte.
    static const std::array<bool, 256> marked = [] {
        std::array<bool, 256> table{};
        // In Windows-1251 each of these letters is one byte, so one table slot per letter is
        // enough. The cast to unsigned char keeps bytes above 127 from becoming negative indexes.
        for (const char c : kd::Utf8ToCp1251("ІіЇїЄєIi"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    const auto hasMarked = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return marked[static_cast<unsigned char>(c)]; });
    };
    const bool thisHas = hasMarked(title_);
    const bool otherHas = hasMarked(other);
    // A title without marked letters wins even when shorter. If both or neither have them, length
    // decides, and equal lengths return false, so the other title stays.
    if (thisHas != otherHas)
        return !thisHas;
    return title_.size() > other.size();
}

std::string CKdTopic::GetXml(const KernelLookup& kernel, const ChannelEntryLookup* database,
                             CatalogueLookup* catalogue, bool localTime) const
{
    std::string attributes;
    std::string body;

    const CKdMovie* const film = GetFilm();
    if (film != nullptr) {
        // The film's Movie element is taken apart: its attributes move into the Topic tag and its
        // children into the Topic body.
        const std::string movie = film->GetXml(kernel, CKdMovie::kXmlShortReviews);
        const std::size_t lineEnd = movie.find('\n');
        const std::string firstLine = movie.substr(0, lineEnd);
        // The first line is "<Movie" + attributes + ">".
        const std::size_t nameEnd = std::string_view("<Movie").size();
        if (firstLine.size() > nameEnd && firstLine.back() == '>') {
            // For <Movie Year="1999">, 19 characters long, this takes 12 characters from position
            // 6, and the trim leaves Year="1999".
            attributes = firstLine.substr(nameEnd, firstLine.size() - 1 - nameEnd);
            kd::TrimLeft(attributes, " ");
        }
        if (lineEnd != std::string::npos) {
            body = movie.substr(lineEnd + 1);
            static constexpr std::string_view kClosing = "</Movie>";
            if (body.size() >= kClosing.size() &&
                body.compare(body.size() - kClosing.size(), kClosing.size(), kClosing) == 0)
                body.resize(body.size() - kClosing.size());
        }
    }

    // The day is a UTC midnight: its date and weekday both come from UTC.
    const std::tm dayParts = BrokenDown(day_, false);
    const std::string day = FormatDate(dayParts);
    // tm_wday has Sunday as 0; the output counts Monday as 1 to Sunday as 7.
    const long weekday = dayParts.tm_wday == 0 ? 7 : dayParts.tm_wday;
    const std::string start = FormatDateTime(start_, localTime);
    std::string finish;
    std::string length;
    if (finish_ != 0) {
        finish = FormatDateTime(finish_, localTime);
        const long long seconds = static_cast<long long>(finish_) - static_cast<long long>(start_);
        // Whole hours, then the minutes left over: 5400 seconds give "01:30". Without a finish
        // time both Finish and Length stay empty.
        length = kd::Format("%02ld:%02ld", static_cast<long>(seconds / 3600), static_cast<long>(seconds % 3600 / 60));
    }
    attributes += " Day=\"" + day + kd::Format("\" DayOfWeek=\"%ld\"", weekday) + " Start=\"" + start +
                  "\" Finish=\"" + finish + "\" Length=\"" + length + "\"" +
                  kd::Format(" Rating=\"%ld\" Verified=\"%ld\" Confirmations=\"%ld\"", static_cast<long>(mark_),
                             static_cast<long>(flags_ & kVerified), static_cast<long>(confirmations_));
    // The film's own year takes precedence over the one from the title. Years are held less 1800,
    // so 199 prints as 1999.
    if (!Contains(attributes, "Year=") && (flags_ & kTitleAnalysed) && year_ != 0)
        attributes += kd::Format(" Year=\"%ld\"", static_cast<long>(year_) + 1800);
    if (!Contains(attributes, "Serie=") && (flags_ & kTitleAnalysed) && series_ != 0)
        attributes += kd::Format(" Serie=\"%ld\"", static_cast<long>(series_));

    std::string channelTitle;
    std::int32_t order = 0;
    if (database == nullptr || !database->FindChannelEntry(channel_, channelTitle, order)) {
        // The channel has no entry (after a settings import or a subscription
        // change): the kernel's title stands in.
        order = 0;
        channelTitle.clear();
        kernel.FindChannelTitle(channel_, channelTitle);
    }
    std::string xml = kd::Format("  <Channel Id=\"%ld\" Order=\"%ld\">", static_cast<long>(channel_),
                                 static_cast<long>(order)) +
                      EscapeXmlText(channelTitle) + "</Channel>\n  <Title>" + EscapeXmlText(title_) + "</Title>\n" +
                      body;

    KernelLookup::Category category;
    // A resolved category can still be -1 or a position the kernel does not find; neither is
    // written, nor is the catch-all category.
    if ((flags_ & kCategoryResolved) && category_ != -1 && kernel.FindCategoryAt(category_, category) &&
        !category.catchAll)
        xml += kd::Format("  <Category Id=\"%ld\">", static_cast<long>(category.id)) + EscapeXmlText(category.title) +
               "</Category>\n";

    if (!comment_.empty())
        xml += "  <Comment Local=\"1\">" + EscapeXmlText(FlattenLines(comment_, false)) + "</Comment>\n";

    std::string expert;
    if (kernel.FindExpertDescriptionXml(source_, expert))
        xml += IndentXml(expert, 2) + "\n";

    // Translations, genres and states already present from the film's body are kept; the title's
    // data only fills gaps.
    if (!Contains(xml, "<Translations>") && (flags_ & kTitleAnalysed) &&
        (!russianTitle_.empty() || !originalTitle_.empty())) {
        std::vector<std::string> russian;
        std::vector<std::string> original;
        if (!russianTitle_.empty())
            russian.push_back(russianTitle_);
        if (!originalTitle_.empty())
            original.push_back(originalTitle_);
        xml += TranslationsXml(russian, original);
    }
    if (!Contains(xml, "<Genres>") && (flags_ & kGenresDetected))
        xml += GenresXml(genres_);
    // No flag is tested, since countries_ is empty until the title has been analysed.
    if (!Contains(xml, "<States>"))
        xml += StatesXml(countries_);

    if (catalogue != nullptr) {
        std::vector<std::string> titles;
        std::vector<std::string> directors;
        if (film != nullptr) {
            titles = film->RussianTitles();
            directors = film->RussianDirectors();
        } else if (!russianTitle_.empty()) {
            // Without a film no director is known, and the search then accepts any entry of the
            // title.
            titles.push_back(russianTitle_);
        }
        std::vector<std::uint32_t> filmIds;
        if (catalogue->FindMovies(titles, directors, filmIds) && !filmIds.empty()) {
            xml += "  <Catalogue>\n";
            std::unordered_set<std::uint32_t> written;
            std::string movie;
            // The search may return a film once per matching title. The set lets each through
            // once: ids 7, 9, 7 write 7 and 9.
            for (const std::uint32_t id : filmIds)
                if (written.insert(id).second && catalogue->GetFilmXml(id, movie))
                    xml += IndentXml(movie, 4) + "\n";
            xml += "  </Catalogue>\n";
        }
    }

    return "<Topic " + attributes + ">\n" + xml + "</Topic>";
}

void CKdTopic::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        // Loading reads the fields in this same order and with the same widths; a change on one
        // side must be made on the other.
        archive << StoredTime(day_) << StoredTime(start_) << StoredTime(finish_) << title_;
        archive << GetFilm();
        archive << channel_ << mark_ << source_ << flags_ << confirmations_ << groupKey_ << comment_;
        return;
    }
    std::int32_t day = 0;
    std::int32_t start = 0;
    std::int32_t finish = 0;
    CKdMovie* film = nullptr;
    archive >> day >> start >> finish >> title_ >> film >> channel_;
    // The highest id accepted is 9998.
    if (channel_ >= kChannelSlots)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "channel id out of range");
    archive >> mark_ >> source_ >> flags_ >> confirmations_ >> groupKey_ >> comment_;
    day_ = day;
    start_ = start;
    finish_ = finish;
    // The film is held only once the programme is whole: a programme that a
    // failed load leaves half read must not touch a film when it goes.
    BindFilm(film);
    // The flags are saved with their derived bits, but the data behind them is not. Clearing them
    // here makes the next use derive it again.
    ClearFlags(kDerivedFlags);
}
