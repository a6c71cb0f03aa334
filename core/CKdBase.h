#pragma once
// The programme database of an open document: the user's channel entries,
// every programme, the films the programmes share, the files attached to
// reviews, the channel-days that index the programmes by channel and day, the
// reminders, the review queue and the auto-selection settings.
//
// Invariants kept by every operation:
// - every programme stands in the programme list and in exactly one
//   channel-day, the one of its day and channel, and nowhere else in a
//   channel-day; the reminders list and the review queue hold only
//   programmes and films of the database;
// - the programme list is sorted by start, then channel id; the channel-day
//   list by day, then channel id; a channel-day's programmes by start;
// - each channel's channel-days are chained by next unit in day order;
// - channel ids are below kChannelSlots;
// - a film's count is the number of programmes holding it, a file's the
//   number of reviews holding it. Neither is stored: both are recounted
//   after loading.
//
// A programme leaves the database only through DeleteTopic, DeleteTopics or
// the merge in MoveTopic, which all take it out of the reminders list and
// let go of its film.
//
// Every member that may delete a programme, channel-day, film, review or
// file renews the removal stamp: a delivery prepared on a job names stored
// objects by pointer and is merged only while the stamp it saw still holds.
//
// The user-interface thread changes the database; jobs read it while they
// are paused around every change.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdAusDirectorIdx.h"
#include "core/CKdAusMovieIdx.h"
#include "core/CKdFile.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/CKdUpdate.h"
#include "core/ChannelEntryLookup.h"
#include "platform/archive/SerialObject.h"
#include "platform/xml/XmlNode.h"

class CatalogueLookup;
class CKdCategory;
class CKdChannel;
class KernelLookup;
class ProgressSink;
class TextPostSink;
struct AdvicesDelivery;
struct ProgramsDelivery;
struct ReviewsDelivery;
struct StartTimeCorrections;

class CKdBase : public kd::SerialObject, public ChannelEntryLookup {
    KD_DECLARE_SERIAL(CKdBase)
public:
    // Channel ids index tables of this many slots; ids from outside that do
    // not fit are refused.
    static constexpr std::uint32_t kChannelSlots = 9999;
    // The channel argument of RemoveTopics that selects every channel.
    static constexpr std::uint16_t kAllChannels = 0xFFFF;
    static constexpr std::uint32_t kDefaultAutoSelectFlags = 0xFFCFFFFF;
    // A following programme at most this many minutes later ends the one
    // before it.
    static constexpr long kMaxGapMinutes = 240;

    CKdBase();
    ~CKdBase() override;
    CKdBase(const CKdBase&) = delete;
    CKdBase& operator=(const CKdBase&) = delete;

    // Deletes every channel entry, file, film, channel-day and programme and
    // empties every list; the settings stay.
    void DeleteContents();

    // ---- the arrays ----

    std::vector<std::unique_ptr<CKdLocale>>& Locales() { return locales_; }
    const std::vector<std::unique_ptr<CKdLocale>>& Locales() const { return locales_; }
    // Sorted by CompareTopics.
    std::vector<std::unique_ptr<CKdTopic>>& Topics() { return topics_; }
    const std::vector<std::unique_ptr<CKdTopic>>& Topics() const { return topics_; }
    // The programmes with mark 1, in programme-list order; SetMark keeps it.
    std::vector<CKdTopic*>& Reminders() { return reminders_; }
    const std::vector<CKdTopic*>& Reminders() const { return reminders_; }
    std::vector<std::unique_ptr<CKdMovie>>& Movies() { return movies_; }
    const std::vector<std::unique_ptr<CKdMovie>>& Movies() const { return movies_; }
    // Films waiting for a review search, first in first out.
    std::vector<CKdMovie*>& ReviewQueue() { return reviewQueue_; }
    const std::vector<CKdMovie*>& ReviewQueue() const { return reviewQueue_; }
    std::vector<std::unique_ptr<CKdFile>>& Files() { return files_; }
    const std::vector<std::unique_ptr<CKdFile>>& Files() const { return files_; }
    // Sorted by CompareUnits.
    std::vector<std::unique_ptr<CKdUnit>>& Units() { return units_; }
    const std::vector<std::unique_ptr<CKdUnit>>& Units() const { return units_; }

    // ---- auto-selection criteria ----

    CKdAusDirectorIdx& DirectorIdx() { return directorIdx_; }
    const CKdAusDirectorIdx& DirectorIdx() const { return directorIdx_; }
    CKdAusMovieIdx& MovieIdx() { return movieIdx_; }
    const CKdAusMovieIdx& MovieIdx() const { return movieIdx_; }
    // Title patterns.
    std::vector<std::string>& Patterns() { return patterns_; }
    const std::vector<std::string>& Patterns() const { return patterns_; }
    std::vector<std::uint16_t>& Festivals() { return festivals_; }
    const std::vector<std::uint16_t>& Festivals() const { return festivals_; }
    std::vector<std::string>& Keywords() { return keywords_; }
    const std::vector<std::string>& Keywords() const { return keywords_; }

    // ---- settings ----

    // Delete old programmes after every load.
    bool GetAutoCleanArchive() const { return autoCleanArchive_ != 0; }
    void SetAutoCleanArchive(bool on) { autoCleanArchive_ = on ? 1 : 0; }
    // Weeks of past programmes the clean-up keeps (16 bits are stored).
    std::uint16_t GetArchiveSize() const { return static_cast<std::uint16_t>(archiveSize_); }
    void SetArchiveSize(std::uint16_t weeks) { archiveSize_ = weeks; }
    std::uint32_t GetAutoSelectFlags() const { return autoSelectFlags_; }
    void SetAutoSelectFlags(std::uint32_t flags) { autoSelectFlags_ = flags; }
    // The stamp of the encyclopedia the films were last bound with.
    double GetCatalogueStamp() const { return catalogueStamp_; }
    // Changes whenever stored objects may have been deleted; never the same
    // for two databases.
    std::uint64_t GetRemovalStamp() const { return removalStamp_; }
    void SetCatalogueStamp(double stamp) { catalogueStamp_ = stamp; }
    // The newest group key whose start times the completeness check examined.
    std::int32_t GetLastCheckedGroupKey() const { return lastCheckedGroupKey_; }
    void SetLastCheckedGroupKey(std::int32_t key) { lastCheckedGroupKey_ = key; }
    // Set by loading when the steps after it changed the database; the
    // document takes it into its modified state and resets it.
    bool GetChangedDuringLoad() const { return changedDuringLoad_ != 0; }
    void ResetChangedDuringLoad() { changedDuringLoad_ = 0; }
    // How many programmes of a damaged file the last load found ending
    // before they start; their finishes were dropped (counts as a change).
    std::size_t GetDroppedFinishes() const { return droppedFinishes_; }

    // ---- lookups ----

    CKdLocale* FindLocale(std::uint16_t channel) const;
    // Exact byte comparison of the name.
    CKdFile* FindFile(const std::string& name) const;
    // Binary search over the channel-day list.
    CKdUnit* FindUnit(std::time_t day, std::uint16_t channel) const;
    bool FindChannelEntry(std::uint16_t channel, std::string& title, std::int32_t& order) const override;

    // The programme-list order: start, then channel id. Inline: sorts and
    // merges of whole weeks call it millions of times.
    static bool CompareTopics(const CKdTopic& a, const CKdTopic& b)
    {
        return a.GetStart() != b.GetStart() ? a.GetStart() < b.GetStart() : a.GetChannel() < b.GetChannel();
    }
    // The channel-day-list order: day, then channel id.
    static bool CompareUnits(const CKdUnit& a, const CKdUnit& b);

    // ---- files, films and reviews ----

    // A new file read from disk, appended to the file list; null when it
    // cannot be read.
    CKdFile* AddFile(std::string name, const std::filesystem::path& path, std::string type);
    // A new empty film appended to the films and bound to the programme
    // (instead of its old film); null on failure.
    CKdMovie* CreateMovie(CKdTopic& topic);
    // Deletes the film's reviews, rebinds its programmes to the replacement
    // when one is given, takes it out of the review queue and the film list
    // and deletes it. A film that is not in the film list is left alone.
    void RemoveMovie(CKdMovie* film, CKdMovie* replacement);
    // Deletes the film's reviews (releasing their files), asked experts and
    // search log, and resets its search state.
    bool ClearReviews(CKdMovie& film);
    // Releases each attached file; a file no review holds any more is
    // deleted.
    bool ReleaseReviewFiles(CKdReview& review);
    // Takes the film out of the review queue and, with append, puts it at
    // the end; false (nothing changes) when it was not queued.
    bool RequeueMovie(CKdMovie* film, bool append);
    // Moves the reviews of drop from sources keep has no review from into
    // keep, then removes drop, binding its programmes to keep.
    void MergeMovies(CKdMovie* keep, CKdMovie* drop);

    // ---- programmes and channel-days ----

    // Moves the programme to the day and start. True when moved; false when
    // it met a programme of the same start in the new channel-day and was
    // merged into it: it is then deleted and `merged` receives the survivor.
    // A finish the move would leave before the new start is dropped. The
    // programme must stand in the database.
    bool MoveTopic(CKdTopic* topic, std::time_t newDay, std::time_t newStart, CKdTopic*& merged);
    // Removes the programmes of the expert on the channel (kAllChannels for
    // all) between the days (0: no limit), and channel-days left empty.
    void RemoveTopics(std::uint32_t expertId, std::time_t fromDay, std::time_t toDay, std::uint16_t channel);
    // Takes the programme out of the programme list, its channel-day and the
    // reminders list, lets go of its film (a film no programme holds any more
    // is removed) and deletes it. The channel-day stays, even when empty.
    void DeleteTopic(CKdTopic* topic);
    // The same for every programme the predicate selects, in one pass; the
    // number deleted.
    std::size_t DeleteTopics(const std::function<bool(const CKdTopic&)>& selected);
    // Links every channel-day to its channel's next later one.
    void RebuildUnitLinks();

    // ---- archive, shifts and repeats ----

    // Deletes the channel-days and programmes older than ArchiveSize weeks
    // before the Monday of the current broadcast week.
    bool CleanArchive();
    // Re-times the programmes of every channel whose minute shift differs
    // from its entry in previousMinutes (indexed by channel id; channels
    // beyond the table count as unchanged). The channel-days move with their
    // source records.
    bool ApplyChannelShifts(const std::vector<std::int32_t>& previousMinutes, ProgressSink* progress);
    // Appends to `results` the other showings of the programme (on every
    // channel or its own), posting "PROGRESS=%ld" and "SELECTED=%ld" texts.
    // Runs on a job thread; a set cancel flag is cleared and ends the search
    // at once. The database must not change meanwhile.
    void FindRepeats(CKdTopic& topic, bool allChannels, std::vector<CKdTopic*>& results, TextPostSink& sink,
                     std::atomic<bool>& cancel);

    // ---- the Database element of the settings ----

    // The element text (no trailing line feed); the selected categories of
    // the kernel are written with it.
    std::string GetXml(const std::vector<std::unique_ptr<CKdCategory>>& categories) const;
    // True when the element is valid. With apply false nothing changes; with
    // apply true its values are taken over (what was taken before a failure
    // stays, so callers check first).
    bool LoadXml(const kd::XmlNode& element, const KernelLookup& kernel,
                 std::vector<std::unique_ptr<CKdCategory>>& categories, bool apply);

    // ---- storage ----

    // Loading starts from DeleteContents and ends with the steps after it
    // (stale reminders, archive clean-up). Channel ids that do not fit the
    // tables fail the load.
    void Serialize(kd::Archive& archive) override;

    // Merges of deliveries
public:
    // Merges the programme job's delivery; the update list receives one
    // notice per new channel and day, touchedUnits the channel-days that
    // changed. False when a failure stopped the merge where it was.
    bool MergeLoaded(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                     std::vector<CKdUnit*>& touchedUnits, CatalogueLookup* catalogue, ProgressSink* progress);
    // Whether stored objects may have been deleted since a job prepared the
    // delivery; a stale delivery is not merged (nothing changes).
    bool IsStale(const ProgramsDelivery& delivery) const;
    // Records that the expert served the channel-days of the period. The
    // channel list holds pairs (channel id, status bits): bit 0 programmes,
    // bit 1 announcements. A period without a first day records nothing.
    bool MarkDelivered(std::uint32_t expertId, std::time_t firstDay, std::time_t lastDay,
                       const std::vector<std::uint16_t>& channels);
    bool MergeAdvices(AdvicesDelivery& delivery);
    // False, with nothing changed, when the film has left the database since
    // the delivery was posted.
    bool MergeReviews(ReviewsDelivery& delivery, CatalogueLookup* catalogue);
    // The one-hour start-time corrections of the completeness check.
    void ShiftByHour(const StartTimeCorrections& corrections, CKdTopic*& tracked, ProgressSink* progress);
    // Moves every programme of the group by the minutes, each once; the
    // tracked programme reference follows a programme that was merged away.
    void ShiftTimes(std::uint32_t groupKey, int minutes, CKdTopic*& tracked);
    // Places the programmes into their channel-days and appends each
    // channel-day used to touchedUnits, which ends sorted and without
    // repeats. A channel-day that had to be made goes into `created`, not yet
    // into the channel-day list (InsertCreatedUnits does that). `step` runs
    // after each programme.
    void AssignTopicsToUnits(const std::vector<CKdTopic*>& topics, std::vector<CKdUnit*>& touchedUnits,
                             std::vector<std::unique_ptr<CKdUnit>>& created,
                             const std::function<void()>& step = {});
    // Moves made channel-days into the channel-day list in one pass; none of
    // them may have the day and channel of one already listed. The next-unit
    // links are not rebuilt.
    void InsertCreatedUnits(std::vector<std::unique_ptr<CKdUnit>>& created);

private:
    // The state of one MergeLoaded: its progress and the films that may have
    // lost their last programme on the way.
    struct MergeRun;
    void AdoptReviews(ProgramsDelivery& delivery, CatalogueLookup* catalogue, MergeRun& run);
    // The files of the delivery's reviews: the new ones join the file list,
    // those of the database are counted once more.
    void AdoptReviewFiles(ReviewsDelivery& delivery);
    void InsertTopics(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                      std::vector<std::uint32_t>& expertIds, MergeRun& run);
    void InsertUnits(ProgramsDelivery& delivery, std::vector<CKdUnit*>& touchedUnits, MergeRun& run);
    void ApplyTimeCorrections(ProgramsDelivery& delivery, MergeRun& run);
    void MarkUnitSources(const std::vector<CKdUnit*>& touchedUnits, const std::vector<std::uint32_t>& expertIds);
    // Folds a new programme into the stored one of the same start and
    // channel.
    void FoldIntoStored(CKdTopic& stored, CKdTopic& delivered, MergeRun& run);
    // (end of merges of deliveries)

public:
    // Marks, reminders and auto-selection
public:
    // Sets the programme's mark, keeping the reminders list and the repeats
    // within 30 days on the same channel in step; `changed` receives the
    // programmes whose marks this changed. False when it had the mark.
    bool SetMark(CKdTopic* topic, std::uint8_t mark, std::vector<CKdTopic*>& changed);
    // Whether the year band (year - 1800, 0 unknown) or every one of the
    // countries is switched off in the flags.
    static bool IsExcludedByEpochOrRegion(std::uint8_t year, const std::vector<std::uint8_t>& countries,
                                          std::uint32_t flags);
    // The selection tests; they only read the database and also run on the
    // programme job's thread.
    bool AutoSelectTopic(CKdTopic& topic, CatalogueLookup* catalogue, bool full) const;
    // `delivered`: reviews a delivery brings the film, tested after its own.
    bool AutoSelectMovie(const CKdMovie& film, CatalogueLookup* catalogue, bool withReviews,
                         const std::vector<CKdReview*>* delivered = nullptr) const;
    bool AutoSelectReview(const CKdReview& review, CatalogueLookup* catalogue) const;
    // Tests the programme (through its film when it has one) and marks it 6,
    // or takes a mark 6 away; `selected` receives the test's result.
    bool AutoSelect(CKdTopic* topic, CatalogueLookup* catalogue, bool& selected, std::vector<CKdTopic*>& changed);
    // The pass over the database with the kernel's channels and categories.
    void AutoSelectAll(const std::vector<std::unique_ptr<CKdChannel>>& channels,
                       const std::vector<std::unique_ptr<CKdCategory>>& categories, CatalogueLookup* catalogue,
                       ProgressSink* progress);
    // Whether the kernel lists every channel a programme uses; false for an
    // empty list.
    bool KnowsAllChannels(const std::vector<std::unique_ptr<CKdChannel>>& channels) const;
    // Brings the entries' parents, child-subscribed flags and titles in line
    // with the kernel's channels.
    void SyncLocales(const std::vector<std::unique_ptr<CKdChannel>>& channels);

private:
    // (end of marks, reminders and auto-selection)

private:
    // Takes a programme that is leaving the database out of the reminders
    // list and lets go of its film; films no programme holds any more are
    // collected into `unused`.
    void ForgetTopic(CKdTopic& topic, std::vector<CKdMovie*>& unused);
    // RemoveMovie (film, null) for each film still unused.
    void RemoveUnusedMovies(const std::vector<CKdMovie*>& films);
    void RenewRemovalStamp();
    // The position of the programme in the programme list; size() when it
    // is not there.
    std::size_t FindTopicIndex(const CKdTopic* topic) const;
    // Inserts a new channel-day into the channel-day list and its channel's
    // chain.
    CKdUnit* InsertNewUnit(std::time_t day, std::uint16_t channel);
    // Refuses a loaded graph whose programmes and channel-days do not index
    // each other as the invariants say: later removals would leave entries
    // behind.
    void CheckLoadedStructure() const;
    // The steps after loading: links, stale reminders, clean-up.
    void AfterLoad();

    std::int32_t autoCleanArchive_ = 1;
    std::int32_t archiveSize_ = 4;
    std::uint32_t autoSelectFlags_ = kDefaultAutoSelectFlags;
    double catalogueStamp_ = 0;
    std::uint64_t removalStamp_ = 0;
    std::int32_t lastCheckedGroupKey_ = 0;
    std::int32_t changedDuringLoad_ = 0; // not stored
    std::size_t droppedFinishes_ = 0;    // not stored

    std::vector<std::unique_ptr<CKdLocale>> locales_;
    std::vector<std::unique_ptr<CKdTopic>> topics_;
    std::vector<CKdTopic*> reminders_;
    std::vector<std::unique_ptr<CKdMovie>> movies_;
    std::vector<CKdMovie*> reviewQueue_;
    std::vector<std::unique_ptr<CKdFile>> files_;
    std::vector<std::unique_ptr<CKdUnit>> units_;
    CKdAusDirectorIdx directorIdx_;
    CKdAusMovieIdx movieIdx_;
    std::vector<std::string> patterns_;
    std::vector<std::uint16_t> festivals_;
    std::vector<std::string> keywords_;
};
