/*
 * Sets programme marks and decides which programmes are selected automatically. AutoSelectAll
 * walks the channel-days and passes programmes of selected categories to AutoSelect, which judges
 * the bound film, or the programme's titles if there is none, and hands the outcome to SetMark.
 * Films and reviews go through the same chain of tests, where the first decisive one ends the
 * matter. SetMark also keeps the reminder list sorted and carries a reminder over to other
 * showings, for which the channel-days must already be linked. The remaining methods check the
 * programmes against a channel list and bring the locales into line with it.
 */
#include "core/CKdBase.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CatalogueLookup.h"
#include "core/CountryTable.h"
#include "core/ProgressSink.h"
#include "core/TvDate.h"
#include "platform/text/Cp1251.h"

namespace {

// Programmes with this mark are also listed in reminders_; SetMark keeps the two in step. A mark
// of 0 means none.
constexpr std::uint8_t kMarkReminder = 1;
constexpr std::uint8_t kMarkRepeat = 5;
// The one mark other than 0 that AutoSelectAll looks at again; the others it leaves alone.
constexpr std::uint8_t kMarkAuto = 6;

// Set: the year and region restrictions apply to listed directors' and
// listed films' works too.
constexpr std::uint32_t kRestrictDirectors = 1u << 20;
// Both bits lie above those that IsExcludedByEpochOrRegion reads: 4 to 8 for the epochs and 9 to
// 16 for the regions.
constexpr std::uint32_t kRestrictFilms = 1u << 21;

// Repeats of a reminded programme are looked for this many days around it.
constexpr long kRepeatDays = 30;

// The film category of the kernel, which channels of this category id or
// above never show.
constexpr std::uint8_t kFilmCategoryId = 1;
constexpr std::uint8_t kFirstFilmlessChannelCategory = 4;

// Words compared with lower-cased texts; empty words would match anything.
std::vector<std::string> LowerWords(const std::vector<std::string>& words)
{
    std::vector<std::string> lower;
    for (const std::string& word : words) {
        if (!word.empty())
            lower.push_back(kd::ToLower(word));
    }
    return lower;
}

// Looks for parts of text, not whole words: "art" is also found in "party". Both texts must
// already be in lower case, and an empty word list finds nothing.
bool ContainsAny(const std::vector<std::string>& words, const std::string& a, const std::string& b)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return a.find(word) != std::string::npos || b.find(word) != std::string::npos;
    });
}

// What a film or a review says of the film it describes.
struct FilmFacts {
    // The lists are borrowed from the film or review, which must outlive this object; the
    // lower-cased texts are its own copies.
    const std::vector<std::string>& titles;
    const std::vector<std::string>& directors;
    std::uint8_t year;
    const std::vector<std::uint8_t>& countries;
    std::string russianText;  // lower case
    std::string originalText; // lower case
};

// Undecided is kept apart from Excluded because the caller may then go on to other evidence, such
// as reviews or a review's file, while an exclusion is final.
enum class Verdict { Selected, Excluded, Undecided };

// The tests a film and a review share: the lists, the restrictions, patterns
// and keywords, the encyclopedia's marks.
Verdict JudgeFilm(const CKdBase& base, const FilmFacts& facts, CatalogueLookup* catalogue)
{
    const std::uint32_t flags = base.GetAutoSelectFlags();
    // The lookups are wrapped so that they run only when a test gets as far as needing them.
    const auto listedFilm = [&] { return base.MovieIdx().Find(facts.titles, facts.directors, nullptr); };
    const auto listedDirector = [&] { return base.DirectorIdx().Find(facts.directors, nullptr); };

    // Without its restriction bit a listed film or director wins before the year and region are
    // looked at; with the bit set the same lookup waits until after them. A listed film of 1925
    // with epoch bit 4 clear is thus selected in the first case and excluded in the second.
    if (((flags & kRestrictFilms) == 0 && listedFilm()) || ((flags & kRestrictDirectors) == 0 && listedDirector()))
        return Verdict::Selected;
    if (CKdBase::IsExcludedByEpochOrRegion(facts.year, facts.countries, flags))
        return Verdict::Excluded;
    if (ContainsAny(LowerWords(base.Patterns()), facts.russianText, facts.originalText) ||
        ContainsAny(LowerWords(base.Keywords()), facts.russianText, facts.originalText))
        return Verdict::Selected;
    if (((flags & kRestrictFilms) != 0 && listedFilm()) || ((flags & kRestrictDirectors) != 0 && listedDirector()))
        return Verdict::Selected;
    // The catalogue comes last and is not asked about an empty list of titles or directors.
    if (catalogue != nullptr && ((!facts.titles.empty() && catalogue->HasSelectedMovie(facts.titles, facts.directors)) ||
                                 (!facts.directors.empty() && catalogue->HasSelectedDirector(facts.directors))))
        return Verdict::Selected;
    return Verdict::Undecided;
}

} // namespace

// Returns true when the mark changed, and false when it was already held or a standard exception
// was thrown. The changed list receives the other showings touched on the way, not the programme
// itself.
bool CKdBase::SetMark(CKdTopic* topic, std::uint8_t mark, std::vector<CKdTopic*>& changed)
{
    try {
        const std::uint8_t old = topic->GetMark();
        if (old == mark)
            return false;
        if (old == kMarkReminder)
            std::erase(reminders_, topic);
        topic->SetMark(mark);
        if (mark == kMarkReminder) {
            // Finds the first reminder that sorts after the programme; inserting before it keeps
            // the list in order, behind any equal entries.
            const auto later = std::find_if(reminders_.begin(), reminders_.end(),
                                            [topic](const CKdTopic* other) { return CompareTopics(*topic, *other); });
            reminders_.insert(later, topic);
        }
        // Other showings are concerned only when a reminder is set or taken away; a change from 0
        // to the auto mark ends here.
        if (old != kMarkReminder && mark != kMarkReminder)
            return true;

        // Other showings of the same within a month get or lose the repeat
        // mark.
        topic->Analyse();
        CKdMovie* const film = topic->GetFilm();
        const std::uint16_t channel = topic->GetChannel();
        // Channel-days are listed by day, so this is the channel's earliest one and the links lead
        // on to the later ones.
        const auto first = std::find_if(units_.begin(), units_.end(),
                                        [channel](const std::unique_ptr<CKdUnit>& unit) { return unit->GetChannel() == channel; });
        for (CKdUnit* unit = first == units_.end() ? nullptr : first->get(); unit != nullptr; unit = unit->GetNext()) {
            // Positive for channel-days after the programme. With the programme on day 40, day 9
            // gives -31 and is passed over, days 10 to 70 are searched, and day 71 ends the walk.
            const long distance = DaysBetween(topic->GetDay(), unit->GetDay());
            if (distance > kRepeatDays)
                break; // the chain runs in day order
            if (distance < -kRepeatDays)
                continue;
            for (CKdTopic* other : unit->Topics()) {
                // The programme itself only takes the mark it was given.
                if (other == topic || (other->GetFlags() & CKdTopic::kExcluded) != 0)
                    continue;
                const std::uint8_t held = other->GetMark();
                // A new reminder may replace no mark or the auto mark, so another reminder is
                // never overwritten. When a reminder goes, only repeats and unmarked showings are
                // taken.
                const bool qualifies = mark == kMarkReminder ? (held == 0 || held == kMarkAuto)
                                                             : (held == 0 || held == kMarkRepeat);
                if (!qualifies)
                    continue;
                // Two programmes without a film do not show the same film.
                const bool same = (film != nullptr && other->GetFilm() == film) || other->IsSameProgramme(*topic, 1);
                if (!same)
                    continue;
                // When a reminder turns into the auto mark, its other showings get the auto mark
                // too; with any other new mark they are cleared.
                other->SetMark(mark == kMarkReminder ? kMarkRepeat : mark == kMarkAuto ? kMarkAuto : 0);
                changed.push_back(other);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The year is stored as its distance from 1800, and 0 means unknown, which excludes nothing. A set
// epoch or region bit means that the epoch or region is wanted.
bool CKdBase::IsExcludedByEpochOrRegion(std::uint8_t year, const std::vector<std::uint8_t>& countries,
                                        std::uint32_t flags)
{
    if (year != 0) {
        const int full = 1800 + year;
        // Each upper limit is inclusive: 150 stands for 1950 and tests bit 5, while 151 stands for
        // 1951 and tests bit 6.
        const int bit = full <= 1930 ? 4 : full <= 1950 ? 5 : full <= 1970 ? 6 : full <= 1990 ? 7 : 8;
        if ((flags & (1u << bit)) == 0)
            return true;
    }
    // Without countries there is nothing to restrict, and the film passes.
    if (countries.empty())
        return false;
    for (const std::uint8_t code : countries) {
        // A code the table does not know has no region, like class 0.
        const CountryRow* row = CountryTable::Find(code);
        const int region = row == nullptr ? 0 : row->region;
        // One wanted country is enough. Regions 1 to 8 use bits 9 to 16, so region 3 tests bit 11;
        // a region outside that range counts as wanted.
        if (region == 0 || region > 8 || (flags & (1u << (8 + region))) != 0)
            return false;
    }
    return true;
}

// The counterpart of JudgeFilm for a programme without a film: the same order of tests, but with
// its titles alone and no directors. Without the full flag only the restrictions, patterns and
// keywords count.
bool CKdBase::AutoSelectTopic(CKdTopic& topic, CatalogueLookup* catalogue, bool full) const
{
    topic.Analyse();
    const std::string russian = kd::ToLower(topic.GetRussianTitle());
    const std::string original = kd::ToLower(topic.GetOriginalTitle());
    const std::uint32_t flags = GetAutoSelectFlags();
    const std::vector<std::string> titles{russian};
    // The title is looked up in lower case, and an empty one is never looked up.
    const auto listed = [&] { return !russian.empty() && movieIdx_.Find(titles, {}, nullptr); };

    if ((flags & kRestrictFilms) == 0 && full && listed())
        return true;
    if (IsExcludedByEpochOrRegion(topic.GetYear(), topic.GetCountries(), flags))
        return false;
    if (ContainsAny(LowerWords(patterns_), russian, original) || ContainsAny(LowerWords(keywords_), russian, original))
        return true;
    if (!full)
        return false;
    if ((flags & kRestrictFilms) != 0 && listed())
        return true;
    return catalogue != nullptr && !russian.empty() && catalogue->HasSelectedMovie(titles, {});
}

// The film's own facts are judged first, and reviews are asked only if these leave the matter
// open. A review therefore cannot bring back a film that its year or region excluded.
bool CKdBase::AutoSelectMovie(const CKdMovie& film, CatalogueLookup* catalogue, bool withReviews,
                              const std::vector<CKdReview*>* delivered) const
{
    const FilmFacts facts{film.RussianTitles(),
                          film.RussianDirectors(),
                          film.GetYear(),
                          film.Countries(),
                          kd::ToLower(film.GetRussianTitles()),
                          kd::ToLower(film.GetOriginalTitles())};
    const Verdict verdict = JudgeFilm(*this, facts, catalogue);
    if (verdict != Verdict::Undecided)
        return verdict == Verdict::Selected;
    if (!withReviews)
        return false;
    if (std::any_of(film.Reviews().begin(), film.Reviews().end(),
                    [&](const std::unique_ptr<CKdReview>& review) { return AutoSelectReview(*review, catalogue); }))
        return true;
    // These reviews are handed in separately from the film's own list; the pointer may be null
    // when there are none.
    return delivered != nullptr && std::any_of(delivered->begin(), delivered->end(), [&](const CKdReview* review) {
               return AutoSelectReview(*review, catalogue);
           });
}

// A review is judged by the titles, directors, year and countries it states itself, which may
// decide where the film's own facts did not.
bool CKdBase::AutoSelectReview(const CKdReview& review, CatalogueLookup* catalogue) const
{
    const FilmFacts facts{review.RussianTitles(),
                          review.RussianDirectors(),
                          review.GetYear(),
                          review.Countries(),
                          kd::ToLower(review.GetRussianTitles()),
                          kd::ToLower(review.GetOriginalTitles())};
    const Verdict verdict = JudgeFilm(*this, facts, catalogue);
    if (verdict != Verdict::Undecided)
        return verdict == Verdict::Selected;
    // Only the first file is searched, and without it an undecided review does not select.
    if (review.Files().empty() || review.Files().front() == nullptr)
        return false;
    // Patterns and keywords are joined so that the file is searched for all of them in one call.
    std::vector<std::string> words = LowerWords(patterns_);
    const std::vector<std::string> keywords = LowerWords(keywords_);
    words.insert(words.end(), keywords.begin(), keywords.end());
    return !words.empty() && review.Files().front()->ContainsAnyWord(words);
}

// The selected argument carries the decision, the return value whether the mark changed: a
// programme that already holds the auto mark is selected, yet the result is false.
bool CKdBase::AutoSelect(CKdTopic* topic, CatalogueLookup* catalogue, bool& selected, std::vector<CKdTopic*>& changed)
{
    const CKdMovie* film = topic->GetFilm();
    selected = film != nullptr ? AutoSelectMovie(*film, catalogue, true) : AutoSelectTopic(*topic, catalogue, true);
    // An unselected programme loses only the auto mark. A selected one takes it whatever it held
    // before, which is why AutoSelectAll passes over reminders and repeats beforehand.
    if (selected || topic->GetMark() == kMarkAuto)
        return SetMark(topic, selected ? kMarkAuto : 0, changed);
    return false;
}

void CKdBase::AutoSelectAll(const std::vector<std::unique_ptr<CKdChannel>>& channels,
                            const std::vector<std::unique_ptr<CKdCategory>>& categories, CatalogueLookup* catalogue,
                            ProgressSink* progress)
{
    if (units_.empty())
        return;
    // Gives the channel by its number without a search; numbers beyond the table are left out, and
    // of two channels with one number the later counts.
    std::vector<const CKdChannel*> byId(kChannelSlots, nullptr);
    for (const auto& channel : channels) {
        if (channel->GetId() < kChannelSlots)
            byId[channel->GetId()] = channel.get();
    }
    // This is a position in the category list, not a category id; -1 means there is no film
    // category.
    int filmCategory = -1;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i]->GetId() == kFilmCategoryId) {
            filmCategory = static_cast<int>(i);
            break;
        }
    }

    long selectedCount = 0;
    // Needed for the calls only: marks here go between 0 and the auto mark, so SetMark returns
    // before it adds other showings.
    std::vector<CKdTopic*> changed;
    const std::size_t count = units_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (progress != nullptr)
            progress->SetProgress(static_cast<int>(i * 1000 / count));
        const CKdUnit& unit = *units_[i];
        const CKdChannel* channel = unit.GetChannel() < kChannelSlots ? byId[unit.GetChannel()] : nullptr;
        // A channel that is not in the list is taken to show films.
        const bool showsFilms = channel == nullptr || channel->GetCategory() < kFirstFilmlessChannelCategory;
        const int fallback = channel == nullptr ? -1 : channel->GetCategoryIndex();
        for (CKdTopic* topic : unit.Topics()) {
            const std::uint8_t mark = topic->GetMark();
            // Reminders, repeats and other marks stay as they are, and excluded programmes are not
            // judged.
            if ((topic->GetFlags() & CKdTopic::kExcluded) != 0 || (mark != 0 && mark != kMarkAuto))
                continue;
            topic->ResolveCategory(categories, showsFilms ? filmCategory : -1, fallback);
            const int index = topic->GetCategory();
            // The index may be negative or beyond the list when no category fits; the programme
            // then counts as not chosen.
            const bool chosen = index >= 0 && static_cast<std::size_t>(index) < categories.size() &&
                                categories[static_cast<std::size_t>(index)]->IsSelected();
            if (!chosen) {
                // Takes back an auto mark from an earlier run, since the category may have been
                // deselected; a programme without a mark is left unchanged.
                SetMark(topic, 0, changed);
                continue;
            }
            bool selected = false;
            // Without a catalogue the film lookups in it are skipped for channels that show no
            // films; the lists, patterns and keywords still apply.
            AutoSelect(topic, showsFilms ? catalogue : nullptr, selected, changed);
            if (selected) {
                // Counts every selected programme, including those that held the auto mark
                // already.
                ++selectedCount;
                if (progress != nullptr)
                    progress->SetCount(selectedCount);
            }
        }
    }
}

// An empty channel list gives false even when the database holds no programmes; with channels
// given, an empty database gives true.
bool CKdBase::KnowsAllChannels(const std::vector<std::unique_ptr<CKdChannel>>& channels) const
{
    if (channels.empty())
        return false;
    std::vector<bool> known(kChannelSlots, false);
    for (const auto& channel : channels) {
        if (channel->GetId() < kChannelSlots)
            known[channel->GetId()] = true;
    }
    return std::all_of(topics_.begin(), topics_.end(), [&known](const std::unique_ptr<CKdTopic>& topic) {
        // Programmes with a channel number beyond the table cannot be checked and do not count
        // against the list.
        return topic->GetChannel() >= kChannelSlots || known[topic->GetChannel()];
    });
}

void CKdBase::SyncLocales(const std::vector<std::unique_ptr<CKdChannel>>& channels)
{
    std::vector<CKdLocale*> entries(kChannelSlots, nullptr);
    for (const auto& locale : locales_) {
        // The parents are collected anew below; without clearing them each call would add the same
        // ids again.
        locale->Parents().clear();
        if (locale->GetChannel() < kChannelSlots)
            entries[locale->GetChannel()] = locale.get();
    }
    for (const auto& channel : channels) {
        const std::uint16_t id = channel->GetId();
        bool childSubscribed = false;
        for (const std::uint16_t child : channel->GetChildren()) {
            CKdLocale* entry = child < kChannelSlots ? entries[child] : nullptr;
            if (entry == nullptr)
                continue;
            // The parent is noted even if it has no locale of its own, so this must come before
            // the test for one.
            entry->Parents().push_back(id);
            childSubscribed = childSubscribed || entry->IsSubscribed();
        }
        CKdLocale* own = id < kChannelSlots ? entries[id] : nullptr;
        if (own == nullptr)
            continue;
        const std::uint8_t flags = own->GetFlags();
        // Sets or clears this one bit and keeps the others, so the flag also goes away once no
        // child is subscribed any more.
        own->SetFlags(childSubscribed ? static_cast<std::uint8_t>(flags | CKdLocale::kChildSubscribed)
                                      : static_cast<std::uint8_t>(flags & ~CKdLocale::kChildSubscribed));
        // A title the user gave is kept; otherwise the channel's title is taken over, but only if
        // it differs.
        if ((own->GetFlags() & CKdLocale::kUserTitle) == 0 && own->GetTitle() != channel->GetTitle())
            own->SetTitle(channel->GetTitle());
    }
}
