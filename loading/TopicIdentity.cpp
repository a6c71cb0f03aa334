/*
 * Reduces programmes and films to a FilmIdentity, so that one matcher, MatchProgrammeToFilm, can
 * compare either. FillTopicIdentity tries its sources in order of preference and stops at the
 * first that applies. PrefersNewTopic is separate and weighs titles and sources only.
 */
#include "loading/TopicIdentity.h"

#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/TitleAnalysis.h"
#include "loading/ExpertTrust.h"

namespace {

void AddTitle(std::vector<std::string>& titles, const std::string& title)
{
    if (!title.empty())
        titles.push_back(title);
}

void FillFromParse(const ParsedTitle& parsed, FilmIdentity& identity)
{
    AddTitle(identity.russianTitles, parsed.russian);
    AddTitle(identity.originalTitles, parsed.original);
    identity.countries = parsed.countries;
    identity.year = parsed.year;
    identity.series = parsed.series;
}

} // namespace

void FillFilmIdentity(const CKdMovie& film, FilmIdentity& identity)
{
    identity.russianTitles = film.RussianTitles();
    identity.originalTitles = film.OriginalTitles();
    identity.year = film.GetYear();
    identity.series = film.GetSeries();
    identity.countries = film.Countries();
}

// The film path assigns the title lists, while the other two append to them through AddTitle; an
// identity that is not empty would keep its old titles beside the new ones.
void FillTopicIdentity(const CKdTopic& topic, FilmIdentity& identity)
{
    if (const CKdMovie* film = topic.GetFilm()) {
        FillFilmIdentity(*film, identity);
        return;
    }
    if ((topic.GetFlags() & CKdTopic::kTitleAnalysed) != 0) {
        AddTitle(identity.russianTitles, topic.GetRussianTitle());
        AddTitle(identity.originalTitles, topic.GetOriginalTitle());
        identity.year = topic.GetYear();
        identity.series = topic.GetSeries();
        identity.countries = topic.GetCountries();
        return;
    }
    ParsedTitle parsed;
    // When the parse fails, its partial result is dropped and the identity stays as it was passed
    // in.
    if (ParseProgrammeTitle(topic.GetTitle(), parsed))
        FillFromParse(parsed, identity);
}

bool IsSameTopicFilm(const CKdTopic& a, const CKdTopic& b)
{
    FilmIdentity first;
    FilmIdentity second;
    FillTopicIdentity(a, first);
    FillTopicIdentity(b, second);
    return MatchProgrammeToFilm(first, second, 1);
}

bool PrefersNewTopic(const CKdTopic& item, const CKdTopic& stored, const ExpertTrust& trust)
{
    if (!item.HasBetterTitleThan(stored.GetTitle()))
        return false;
    // Reliability only vetoes: an unreliable item loses to a reliable stored one, but when both
    // are unreliable the better title wins.
    return !(trust.IsUnreliable(item.GetSource()) && !trust.IsUnreliable(stored.GetSource()));
}
