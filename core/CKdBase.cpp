/*
 * Holds the programme database: it owns films, programmes, channel-days, files and channels, and
 * links them by plain pointers. Programmes are kept sorted, channel-days are sorted by day and
 * channel, and each channel's days form a chain. A removal therefore first takes the object out of
 * the lists that merely point to it, then erases it from its owning list, and films left without
 * references go last. Removals also renew a stamp. Loading empties the database, reads the lists
 * in a fixed order, checks their structure and then rebuilds what is derived.
 */
#include "core/CKdBase.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

#include "core/TvDate.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"

KD_IMPLEMENT_SERIAL(CKdBase, "CKdBase", 1)

namespace {

void ThrowDamaged(const char* what)
{
    throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, what);
}

} // namespace

namespace {
// Shared by every database, so that no two databases ever hold one stamp.
std::atomic<std::uint64_t> nextRemovalStamp {1};
} // namespace

CKdBase::CKdBase() { RenewRemovalStamp(); }

// Only the uniqueness of the number matters, not its order against other memory, so a relaxed
// increment is enough. A stamp read before this call never equals the new one.
void CKdBase::RenewRemovalStamp() { removalStamp_ = nextRemovalStamp.fetch_add(1, std::memory_order_relaxed); }

CKdBase::~CKdBase() { DeleteContents(); }

void CKdBase::DeleteContents()
{
    RenewRemovalStamp();
    // Nothing here looks into the entries: after a failed load a list may
    // hold nulls, and films the archive has deleted already. The programmes
    // go first and let go of the films still there.
    reminders_.clear();
    reviewQueue_.clear();
    units_.clear();
    topics_.clear();
    locales_.clear();
    files_.clear();
    movies_.clear();
    directorIdx_.Clear();
    movieIdx_.Clear();
    patterns_.clear();
    festivals_.clear();
    keywords_.clear();
}

// ---- lookups ----

CKdLocale* CKdBase::FindLocale(std::uint16_t channel) const
{
    for (const auto& locale : locales_) {
        if (locale->GetChannel() == channel)
            return locale.get();
    }
    return nullptr;
}

// Compares names exactly, byte for byte, and gives the first file that fits.
CKdFile* CKdBase::FindFile(const std::string& name) const
{
    for (const auto& file : files_) {
        if (file->GetName() == name)
            return file.get();
    }
    return nullptr;
}

CKdUnit* CKdBase::FindUnit(std::time_t day, std::uint16_t channel) const
{
    // The search must use the order of CompareUnits, day first and then channel, because units_ is
    // sorted that way.
    const auto found = std::lower_bound(units_.begin(), units_.end(), std::make_pair(day, channel),
                                        [](const std::unique_ptr<CKdUnit>& unit, const auto& key) {
                                            if (unit->GetDay() != key.first)
                                                return unit->GetDay() < key.first;
                                            return unit->GetChannel() < key.second;
                                        });
    // The search gives the first channel-day not before the wanted one, which may be a later one,
    // so both parts are checked again.
    if (found == units_.end() || (*found)->GetDay() != day || (*found)->GetChannel() != channel)
        return nullptr;
    return found->get();
}

bool CKdBase::FindChannelEntry(std::uint16_t channel, std::string& title, std::int32_t& order) const
{
    const CKdLocale* locale = FindLocale(channel);
    if (locale == nullptr)
        return false;
    title = locale->GetTitle();
    order = locale->GetOrder();
    return true;
}

// The one order of units_: InsertNewUnit places by it, FindUnit searches by it and the load check
// demands it strictly.
bool CKdBase::CompareUnits(const CKdUnit& a, const CKdUnit& b)
{
    if (a.GetDay() != b.GetDay())
        return a.GetDay() < b.GetDay();
    return a.GetChannel() < b.GetChannel();
}

// Gives topics_.size() when the programme is not in the list. The programme is compared by its
// contents, so the pointer must still be alive.
std::size_t CKdBase::FindTopicIndex(const CKdTopic* topic) const
{
    auto it = std::lower_bound(topics_.begin(), topics_.end(), topic,
                               [](const std::unique_ptr<CKdTopic>& item, const CKdTopic* key) {
                                   return CompareTopics(*item, *key);
                               });
    // Several programmes may compare equal; the walk covers that run and picks the one with this
    // very address.
    for (; it != topics_.end() && !CompareTopics(*topic, **it); ++it) {
        if (it->get() == topic)
            return static_cast<std::size_t>(it - topics_.begin());
    }
    // A list caught out of order mid-operation: still find the programme.
    const auto any = std::find_if(topics_.begin(), topics_.end(),
                                  [topic](const std::unique_ptr<CKdTopic>& item) { return item.get() == topic; });
    return static_cast<std::size_t>(any - topics_.begin());
}

// ---- files, films and reviews ----

CKdFile* CKdBase::AddFile(std::string name, const std::filesystem::path& path, std::string type)
{
    // The file joins the list only after it has loaded, so a failed read leaves files_ as it was;
    // an exception becomes a null result like any other failure.
    try {
        auto file = std::make_unique<CKdFile>(std::move(name));
        if (!file->LoadFromDisk(path, std::move(type)))
            return nullptr;
        files_.push_back(std::move(file));
        return files_.back().get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

CKdMovie* CKdBase::CreateMovie(CKdTopic& topic)
{
    try {
        movies_.push_back(std::make_unique<CKdMovie>());
    } catch (const std::exception&) {
        return nullptr;
    }
    CKdMovie* film = movies_.back().get();
    topic.BindFilm(film);
    return film;
}

void CKdBase::RemoveMovie(CKdMovie* film, CKdMovie* replacement)
{
    if (film == nullptr)
        return;
    const auto owned = std::find_if(movies_.begin(), movies_.end(),
                                    [film](const std::unique_ptr<CKdMovie>& item) { return item.get() == film; });
    // A film this database does not own is left alone.
    if (owned == movies_.end())
        return;
    // The reviews must be cleared while the film still lives, as this is what releases their
    // files.
    ClearReviews(*film);
    if (replacement != nullptr && replacement != film) {
        // The programmes are walked from the end, and the walk stops as soon as the film has no
        // references left.
        for (auto it = topics_.rbegin(); it != topics_.rend() && film->GetReferences() > 0; ++it) {
            if ((*it)->GetFilm() == film)
                (*it)->BindFilm(replacement);
        }
    }
    // The queue holds plain pointers and must lose this one before the film is deleted.
    std::erase(reviewQueue_, film);
    // ClearReviews does not touch the film list, so the position still holds.
    movies_.erase(owned);
    RenewRemovalStamp();
}

bool CKdBase::ClearReviews(CKdMovie& film)
{
    RenewRemovalStamp();
    try {
        // Files are released before the reviews go, because the reviews hold the only list of
        // which files to release here.
        for (const auto& review : film.Reviews())
            ReleaseReviewFiles(*review);
        film.Reviews().clear();
        film.AskedExperts().clear();
        film.SearchLog().clear();
        film.SetSearchState(CKdMovie::kSearchNone, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdBase::ReleaseReviewFiles(CKdReview& review)
{
    RenewRemovalStamp();
    for (CKdFile* file : review.Files()) {
        // A file can serve several reviews; it is deleted only when the last reference is given
        // back.
        if (file->ReleaseReference() > 0)
            continue;
        // Newer files are more likely to go: search from the end.
        const auto owned = std::find_if(files_.rbegin(), files_.rend(),
                                        [file](const std::unique_ptr<CKdFile>& item) { return item.get() == file; });
        // A reverse iterator's base is one element further on, hence the step: for the last file,
        // owned.base() is end(), while std::next(owned).base() is the file itself.
        if (owned != files_.rend())
            files_.erase(std::next(owned).base());
    }
    // The list must be emptied, or a second call would release the same files again through dead
    // pointers.
    review.Files().clear();
    return true;
}

bool CKdBase::RequeueMovie(CKdMovie* film, bool append)
{
    const auto queued = std::find(reviewQueue_.begin(), reviewQueue_.end(), film);
    // A film that is not queued is not added, even with append; the call can only move a waiting
    // film to the end or take it out.
    if (queued == reviewQueue_.end())
        return false;
    reviewQueue_.erase(queued);
    if (append)
        reviewQueue_.push_back(film);
    return true;
}

void CKdBase::MergeMovies(CKdMovie* keep, CKdMovie* drop)
{
    if (keep == nullptr || drop == nullptr || keep == drop)
        return;
    auto& reviews = drop->Reviews();
    // A review moves if at least one of its sources is new to the film kept. With sources 3 and 5,
    // and only 3 present there, the whole review moves. The test sees the reviews moved in earlier
    // rounds too.
    for (auto& review : reviews) {
        const auto& ids = review->SourceIds();
        const bool bringsNewSource =
            std::any_of(ids.begin(), ids.end(), [keep](std::uint32_t id) { return !keep->HasReviewFrom(id); });
        if (!bringsNewSource)
            continue;
        // The review's link back to its film must follow it, since drop is deleted below.
        review->SetFilm(keep);
        keep->Reviews().push_back(std::move(review));
    }
    // Moved reviews leave null slots behind, and RemoveMovie looks into each review it clears, so
    // they have to go first. The files of moved reviews are thereby kept from being released.
    std::erase(reviews, nullptr);
    RemoveMovie(drop, keep);
}

// ---- programmes and channel-days ----

void CKdBase::ForgetTopic(CKdTopic& topic, std::vector<CKdMovie*>& unused)
{
    // Reminders point to the programme without owning it, so it leaves them before anyone deletes
    // it.
    std::erase(reminders_, &topic);
    CKdMovie* film = topic.GetFilm();
    if (film == nullptr)
        return;
    // The film is let go first, so that the count below no longer includes this programme.
    topic.BindFilm(nullptr);
    // The film is only noted here; the caller deletes it with RemoveUnusedMovies once the
    // programmes are gone.
    if (film->GetReferences() <= 0)
        unused.push_back(film);
}

void CKdBase::RemoveUnusedMovies(const std::vector<CKdMovie*>& films)
{
    std::unordered_set<const CKdMovie*> doomed;
    for (CKdMovie* film : films) {
        // The count is read again, since the list may be older than the latest binding, and the
        // set makes sure that a film noted twice is cleared once.
        if (film->GetReferences() <= 0 && doomed.insert(film).second)
            ClearReviews(*film);
    }
    if (doomed.empty())
        return;
    // The queue is swept before the films are deleted, in one pass for all of them.
    std::erase_if(reviewQueue_, [&doomed](const CKdMovie* film) { return doomed.count(film) != 0; });
    RenewRemovalStamp();
    std::erase_if(movies_, [&doomed](const std::unique_ptr<CKdMovie>& film) { return doomed.count(film.get()) != 0; });
}

void CKdBase::DeleteTopic(CKdTopic* topic)
{
    if (topic == nullptr)
        return;
    const std::size_t index = FindTopicIndex(topic);
    if (index == topics_.size())
        return; // not ours to delete
    // The channel-day is found by the programme's own day and channel, and its plain pointer is
    // dropped before the programme is deleted.
    if (CKdUnit* unit = FindUnit(topic->GetDay(), topic->GetChannel()))
        std::erase(unit->Topics(), topic);
    std::vector<CKdMovie*> unused;
    // This has to read the programme's film, so it runs before the erase; the films themselves
    // wait until afterwards.
    ForgetTopic(*topic, unused);
    topics_.erase(topics_.begin() + static_cast<std::ptrdiff_t>(index));
    RenewRemovalStamp();
    RemoveUnusedMovies(unused);
}

std::size_t CKdBase::DeleteTopics(const std::function<bool(const CKdTopic&)>& selected)
{
    std::unordered_set<const CKdTopic*> doomed;
    // The choice is complete before anything changes, so the callback sees the database whole and
    // is asked once for each programme.
    for (const auto& topic : topics_) {
        if (selected(*topic))
            doomed.insert(topic.get());
    }
    if (doomed.empty())
        return 0;
    const auto isDoomed = [&doomed](const CKdTopic* topic) { return doomed.count(topic) != 0; };
    // All channel-days are swept once, which spares a search and an erase for each programme.
    for (const auto& unit : units_)
        std::erase_if(unit->Topics(), isDoomed);
    std::vector<CKdMovie*> unused;
    for (const auto& topic : topics_) {
        if (isDoomed(topic.get()))
            ForgetTopic(*topic, unused);
    }
    RenewRemovalStamp();
    // By now neither channel-days nor reminders point to these programmes, so they can be deleted.
    std::erase_if(topics_, [&isDoomed](const std::unique_ptr<CKdTopic>& topic) { return isDoomed(topic.get()); });
    RemoveUnusedMovies(unused);
    return doomed.size();
}

void CKdBase::RebuildUnitLinks()
{
    // While walking backwards, each slot holds the nearest later day of its channel. For day 1
    // channel 5, day 1 channel 7, day 2 channel 5, the first gets the third as next and the other
    // two get null.
    std::vector<CKdUnit*> next(kChannelSlots, nullptr);
    for (auto it = units_.rbegin(); it != units_.rend(); ++it) {
        CKdUnit* unit = it->get();
        const std::uint16_t channel = unit->GetChannel();
        // A channel number beyond the table has no slot; its days stay unlinked instead of writing
        // past the end.
        if (channel >= kChannelSlots) {
            unit->SetNext(nullptr);
            continue;
        }
        unit->SetNext(next[channel]);
        next[channel] = unit;
    }
}

CKdUnit* CKdBase::InsertNewUnit(std::time_t day, std::uint16_t channel)
{
    auto unit = std::make_unique<CKdUnit>(day, channel);
    CKdUnit* created = unit.get();
    // After the last entry that sorts before it, scanning from the end.
    std::size_t position = units_.size();
    // New days usually belong near the end, and the scan stops at the first entry that sorts
    // before the new one, which keeps units_ sorted.
    while (position > 0 && !CompareUnits(*units_[position - 1], *created))
        --position;
    units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(position), std::move(unit));

    CKdUnit* previous = nullptr;
    // The nearest earlier day of the same channel; i-- > 0 tests before it decrements, so position
    // 0 runs no round and the unsigned index does not wrap.
    for (std::size_t i = position; i-- > 0;) {
        if (units_[i]->GetChannel() == channel) {
            previous = units_[i].get();
            break;
        }
    }
    if (previous != nullptr) {
        // Splices the day into the chain: with days 1 and 3 linked, day 2 takes over the link to 3
        // and day 1 then points to 2. The new link must be set first, or the way to day 3 is lost.
        created->SetNext(previous->GetNext());
        previous->SetNext(created);
        return created;
    }
    // With no earlier day the new one heads its chain, so it looks forward for the channel's next
    // day.
    for (std::size_t i = position + 1; i < units_.size(); ++i) {
        if (units_[i]->GetChannel() == channel) {
            created->SetNext(units_[i].get());
            break;
        }
    }
    return created;
}

// Gives true when the programme stays in its new place. False means that another one already
// started then: the moved programme was folded into it, and merged points to that survivor.
bool CKdBase::MoveTopic(CKdTopic* topic, std::time_t newDay, std::time_t newStart, CKdTopic*& merged)
{
    RenewRemovalStamp();
    const std::uint16_t channel = topic->GetChannel();
    CKdUnit* unit = FindUnit(topic->GetDay(), channel);
    // The programme leaves its old channel-day while its day still names that one.
    if (unit != nullptr)
        std::erase(unit->Topics(), topic);
    // The position is looked up before the start changes, as the search relies on the programme
    // sorting where it stands.
    const std::size_t index = FindTopicIndex(topic);
    std::unique_ptr<CKdTopic> moved;
    if (index < topics_.size()) {
        // Ownership waits in moved while the programme is in neither list; taking it out with a
        // plain erase would delete it.
        moved = std::move(topics_[index]);
        topics_.erase(topics_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // The old start is needed for this difference, so it is taken before SetStart; it is negative
    // for a move to an earlier time.
    const std::time_t shift = newStart - topic->GetStart();
    if (newDay != topic->GetDay() || unit == nullptr) {
        unit = FindUnit(newDay, channel);
        if (unit == nullptr)
            unit = InsertNewUnit(newDay, channel);
    }
    topic->SetDay(newDay);
    topic->SetStart(newStart);

    auto& list = unit->Topics();
    auto at = list.begin();
    for (; at != list.end(); ++at) {
        CKdTopic* other = *at;
        // The list is ordered by start, so this is where the programme belongs. A near successor
        // also sets its finish: moved to 20:00 before one at 21:30, the gap is 90 minutes, and if
        // kMaxGapMinutes allows that, the finish becomes 21:30. Across a wider gap the finish is
        // left as it was.
        if (other->GetStart() > newStart) {
            if ((other->GetStart() - newStart) / 60 <= kMaxGapMinutes)
                topic->SetFinish(other->GetStart());
            break;
        }
        if (other->GetStart() != newStart)
            continue;

        // The moved programme itself counts as one more confirmation. The sum must fit a byte: 200
        // + 54 + 1 = 255 is stored, while 200 + 55 + 1 = 256 leaves the survivor's count as it
        // was.
        const unsigned sum = other->GetConfirmations() + topic->GetConfirmations() + 1u;
        if (sum < 256)
            other->SetConfirmations(static_cast<std::uint8_t>(sum));
        // A survivor without a film takes over the moved programme's. If both have different
        // films, the survivor's is kept and the other merged into it, which also rebinds other
        // programmes of the dropped film.
        if (CKdMovie* film = topic->GetFilm()) {
            CKdMovie* survivorFilm = other->GetFilm();
            if (survivorFilm == nullptr)
                other->BindFilm(film);
            // This must come before the merge: the programme is out of topics_, so RemoveMovie
            // would not reach it when rebinding and it would keep a pointer to a deleted film.
            topic->BindFilm(nullptr);
            if (survivorFilm != nullptr && survivorFilm != film)
                MergeMovies(survivorFilm, film);
        }
        std::vector<CKdMovie*> unused;
        // The film is already unbound, so this only clears the reminders and unused stays empty.
        ForgetTopic(*topic, unused);
        // Deletes the programme if the list owned it; from here on callers must use merged instead
        // of topic.
        moved.reset();
        merged = other;
        return false;
    }
    const bool appended = at == list.end();
    list.insert(at, topic);
    // As the last of its day it has no successor to end it, so the finish moves along: 20:00 to
    // 22:00, moved by 30 minutes, ends at 22:30.
    if (appended && topic->GetFinish() != 0)
        topic->SetFinish(topic->GetFinish() + shift);
    // A finish left behind by a move past it is unknown, not one before the
    // start.
    if (topic->GetFinish() != 0 && topic->GetFinish() < newStart)
        topic->SetFinish(0);

    if (!moved)
        return true; // it was not in the programme list to begin with
    // After the erase this index names the programme that followed it, so the search for the new
    // place starts where the old one was.
    std::size_t position = std::min(index, topics_.size());
    // A later start can only move it towards the end, any other towards the front; the rest of the
    // list is still sorted, so the first fitting gap is right.
    if (shift > 0) {
        while (position < topics_.size() && !CompareTopics(*topic, *topics_[position]))
            ++position;
    } else {
        while (position > 0 && !CompareTopics(*topics_[position - 1], *topic))
            --position;
    }
    topics_.insert(topics_.begin() + static_cast<std::ptrdiff_t>(position), std::move(moved));
    return true;
}

void CKdBase::RemoveTopics(std::uint32_t expertId, std::time_t fromDay, std::time_t toDay, std::uint16_t channel)
{
    // Both days are inclusive, and a bound of 0 leaves that side open: with fromDay 0 and a given
    // toDay, everything up to and including toDay is in scope.
    const auto inScope = [=](std::time_t day, std::uint16_t itsChannel) {
        return (channel == kAllChannels || channel == itsChannel) && (fromDay == 0 || day >= fromDay) &&
               (toDay == 0 || day <= toDay);
    };
    DeleteTopics([&](const CKdTopic& topic) {
        return topic.GetSource() == expertId && inScope(topic.GetDay(), topic.GetChannel());
    });
    RenewRemovalStamp();
    // Programmes go first, so days emptied just now are caught here. A day that still holds
    // another source's programmes stays, while one that was already empty goes as well.
    std::erase_if(units_, [&](const std::unique_ptr<CKdUnit>& unit) {
        return unit->Topics().empty() && inScope(unit->GetDay(), unit->GetChannel());
    });
    // Erased days may still be linked from earlier ones, so the chains are built anew.
    RebuildUnitLinks();
}

// ---- storage ----

void CKdBase::Serialize(kd::Archive& archive)
{
    // The fields and lists have the same order in both directions; a change to one branch must be
    // made in the other.
    if (archive.IsStoring()) {
        archive << autoCleanArchive_ << static_cast<std::uint16_t>(archiveSize_) << lastCheckedGroupKey_
                << autoSelectFlags_ << catalogueStamp_;
    } else {
        changedDuringLoad_ = 0;
        DeleteContents();
        // The size is stored as 16 bits, so it has to be read into a variable of that width before
        // it goes into the member.
        std::uint16_t archiveSize = 0;
        archive >> autoCleanArchive_ >> archiveSize >> lastCheckedGroupKey_ >> autoSelectFlags_ >> catalogueStamp_;
        archiveSize_ = archiveSize;
    }
    // Lists that only refer to objects come after the owning ones: the review queue after the
    // films, channel-days and reminders after the programmes.
    archive.SerializeOwned(locales_);
    archive.SerializeOwned(files_);
    archive.SerializeOwned(movies_);
    archive.SerializeOwned(topics_);
    archive.SerializeRefs(reviewQueue_);
    archive.SerializeOwned(units_);
    archive.SerializeRefs(reminders_);
    directorIdx_.Serialize(archive);
    movieIdx_.Serialize(archive);
    archive.SerializeArray(patterns_);
    archive.SerializeArray(festivals_);
    archive.SerializeArray(keywords_);
    if (archive.IsLoading())
        AfterLoad();
}

void CKdBase::CheckLoadedStructure() const
{
    const auto hasNull = [](const auto& items) {
        return std::any_of(items.begin(), items.end(), [](const auto& item) { return item == nullptr; });
    };
    // This check comes first, because the loops below and the steps after loading use the entries
    // without testing for null.
    if (hasNull(locales_) || hasNull(files_) || hasNull(movies_) || hasNull(topics_) || hasNull(reviewQueue_) ||
        hasNull(units_) || hasNull(reminders_))
        ThrowDamaged("database with an empty entry");
    // Only a programme that sorts before its predecessor is refused; neighbours that compare equal
    // are allowed.
    for (std::size_t i = 1; i < topics_.size(); ++i) {
        if (CompareTopics(*topics_[i], *topics_[i - 1]))
            ThrowDamaged("programmes out of order");
    }
    for (std::size_t i = 1; i < units_.size(); ++i) {
        // Here equal neighbours are refused too, so a channel has at most one entry for a day and
        // FindUnit's answer is unique.
        if (!CompareUnits(*units_[i - 1], *units_[i]))
            ThrowDamaged("channel-days out of order");
    }
    // With the channel-days strictly ordered, a programme matching its
    // channel-day stands in no other; only a repeat within one is left.
    // What a channel-day holds is a programme of the list (the load refuses
    // objects nobody owns), so with no repeats, as many places as programmes
    // put each programme in exactly one.
    std::size_t placed = 0;
    for (const auto& unit : units_) {
        placed += unit->Topics().size();
        const auto& list = unit->Topics();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CKdTopic* topic = list[i];
            if (topic->GetDay() != unit->GetDay() || topic->GetChannel() != unit->GetChannel())
                ThrowDamaged("programme outside its channel-day");
            if (i > 0 && topic->GetStart() < list[i - 1]->GetStart())
                ThrowDamaged("channel-day out of order");
            // The same programme has the same start, and the starts are in order, so looking back
            // over the run of equal starts is enough to find a repeat.
            for (std::size_t j = i; j-- > 0 && list[j]->GetStart() == topic->GetStart();) {
                if (list[j] == topic)
                    ThrowDamaged("programme twice in its channel-day");
            }
        }
    }
    // With 10 programmes and 9 places, one programme stands in no channel-day.
    if (placed != topics_.size())
        ThrowDamaged("programme outside every channel-day");
}

void CKdBase::AfterLoad()
{
    // Runs before anything else looks into the lists; if it throws, none of the steps below is
    // reached.
    CheckLoadedStructure();
    // The links are derived from the order; a damaged file must not make a
    // chain run in circles.
    RebuildUnitLinks();

    // A finish before the start is damage, not a listing's: no reader makes
    // one. The programme keeps its start with an unknown finish.
    droppedFinishes_ = 0;
    for (const auto& topic : topics_) {
        // A finish of 0 means unknown and is left alone; one equal to the start is kept as well.
        if (topic->GetFinish() != 0 && topic->GetFinish() < topic->GetStart()) {
            topic->SetFinish(0);
            ++droppedFinishes_;
        }
    }
    if (droppedFinishes_ > 0)
        changedDuringLoad_ = 1;

    // Reminders for today stay and those of earlier days go. The load counts as changed whenever
    // reminders were present, whether or not one was dropped.
    if (!reminders_.empty()) {
        const std::time_t today = GetToday();
        std::erase_if(reminders_, [today](const CKdTopic* topic) { return topic->GetDay() < today; });
        changedDuringLoad_ = 1;
    }
    // Cleaning comes last, on checked and linked lists, and is not called at all when the setting
    // is 0.
    if (autoCleanArchive_ != 0 && CleanArchive())
        changedDuringLoad_ = 1;
}
