#pragma once
// The preparation of one delivery of the programme job: the cycle's new
// programmes are compared with each other and with the stored programmes
// (duplicates folded, programmes that only confirm a stored one dropped),
// announcements become reviews of stored or new films, new programmes are
// bound to films, and programmes a listing placed a day off are moved. It
// only reads the database, the kernel and the encyclopedia; everything it
// makes goes into the delivery, whose new programmes are the cycle's items,
// and the announcements it consumes leave the job's list.

#include <cstdint>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/ProgramsDelivery.h"
#include "loading/CKdAnnounce.h"
#include "loading/ExpertTrust.h"
#include "loading/TitleKeyPositions.h"
#include "loading/TopicIdentityCache.h"

class CatalogueLookup;
class CKdBase;
class CKdChannel;
class CKdKernel;

class DeliveryPreparation {
public:
    using TopicList = std::vector<std::unique_ptr<CKdTopic>>;
    using AnnounceList = std::vector<std::unique_ptr<CKdAnnounce>>;

    // The delivery's new programmes must be sorted by start, then channel
    // id. The catalogue may be absent.
    DeliveryPreparation(const CKdBase& base, const CKdKernel& kernel, CatalogueLookup* catalogue,
                        AnnounceList& announcements, ProgramsDelivery& delivery);
    DeliveryPreparation(const DeliveryPreparation&) = delete;
    DeliveryPreparation& operator=(const DeliveryPreparation&) = delete;

    // The whole preparation of a cycle: the items (sorted by start, then
    // channel id) become the delivery's new programmes and the list is left
    // empty; PrepareMerge and BindTopics run on one film list.
    static ProgramsDelivery Prepare(TopicList& items, AnnounceList& announcements, const CKdBase& base,
                                    const CKdKernel& kernel, CatalogueLookup* catalogue);

    // Folds duplicates among the new programmes and the announcements and
    // settles each new programme that meets a stored one at its start and
    // channel. `films` receives the stored auto-selected films that got a
    // new announcement review.
    void PrepareMerge(std::vector<CKdMovie*>& films);
    // Binds the new programmes to films, runs their auto-selection, lists
    // stored programmes to bind and re-test, and corrects shifted days.
    void BindTopics(const std::vector<CKdMovie*>& films);

    // Moves a programme of the first list that no listing confirmed onto
    // the adjacent day when a confirmed programme of the second list shows
    // its film there at the same time of day. Without corrections the first
    // list must be the delivery's new programmes, which are then moved (or,
    // when both lists are those, folded into the confirming one); with
    // corrections the first list is only read and each move becomes a
    // correction.
    void CorrectShiftedDays(const TopicList& first, const TopicList& second, std::vector<CKdDeterminer>* corrections);

    // A review of the film made from the announcement of the programme; its
    // text file joins the delivery's new files.
    std::unique_ptr<CKdReview> CreateAnnounceReview(CKdTopic& topic, const CKdAnnounce& announcement, CKdMovie* film);

    // The expert's title, or "Анонс" for an expert the kernel does not know.
    std::string SourceTitle(std::uint32_t expertId) const;

private:
    // ---- preparation ----
    void FoldDuplicateItems();
    void FoldDuplicateAnnouncements();
    // The walk's announcement position moved to the first announcement that
    // does not lie before the programme; -1 when there is none.
    void SettleAnnouncement(std::ptrdiff_t& position, const CKdTopic& item) const;
    // The positions of the programme's announcements from the walk position
    // towards the front.
    std::vector<std::size_t> AnnouncementsOf(std::ptrdiff_t position, const CKdTopic& item) const;
    // False when the new programme goes.
    bool SettleWithTwin(CKdTopic& item, CKdTopic& twin, const std::vector<std::size_t>& announced,
                        std::vector<CKdMovie*>& films);
    bool SettleWithoutTwin(CKdTopic& item, std::size_t storedPosition, std::ptrdiff_t& position);
    // Whether the announcement made a new review of the stored film.
    bool TakeAnnouncement(CKdTopic& item, const CKdTopic& twin, CKdMovie& film, const CKdAnnounce& announcement);
    // Copies the reviews of a parent channel's film as announcements of the
    // related channel's programme.
    void CopyParentReviews(const CKdTopic& item, const CKdMovie& film, std::ptrdiff_t& position);
    // Whether a programme of the announcement's title alone shows the
    // programme's film.
    bool TitleShowsFilmOf(const std::string& title, const CKdTopic& topic);
    void DropAnnouncements(const std::vector<std::size_t>& positions, bool copiesOnly);
    void CompactAnnouncements();

    // ---- binding ----
    struct Binding;
    void BindItem(CKdTopic& item, std::ptrdiff_t& position, std::size_t& storedPosition);
    void TakeAnnouncementsIntoFilm(CKdTopic& item, Binding& binding, std::ptrdiff_t& position);
    // The delivery's new reviews of the binding's film when that is a
    // stored one; null otherwise or without any.
    const std::vector<CKdReview*>* DeliveredReviews(const Binding& binding) const;
    void WalkChannelDays(CKdTopic& item, Binding& binding);
    void BindToStoredTwin(CKdTopic& item, Binding& binding, std::size_t& storedPosition);
    // Describes (again) a new film that items of the call may reuse.
    void DescribeNewFilm(const CKdMovie& film);
    // Moves what the new film gathered into the stored film and deletes it.
    void MergeNewFilmInto(CKdMovie* newFilm, CKdMovie& stored, std::unique_ptr<CKdMovie>& made);
    // The first item of the call that got a new film, on the item's channel
    // at most 30 days away, whose film the item shows.
    const CKdTopic* FindNewFilmItem(const CKdTopic& item);
    void ResolveCategory(CKdTopic& topic) const;
    // The category of a stored programme, resolved without writing to it.
    int StoredCategory(const CKdTopic& topic) const;
    void RetestStoredSelections(const std::vector<CKdMovie*>& films);
    void Retest(CKdTopic& topic);

    // ---- shared ----
    const CKdChannel* Channel(std::uint16_t id) const;
    // The stored programme confirmed once plus once per confirmation of the
    // programme that listed it again, unless it is excluded or that one is a
    // copy. A new programme is confirmed in place.
    void Confirm(CKdTopic& confirmed, const CKdTopic& by, bool stored);
    // Whether a film of the database has the announcement already, among its
    // reviews or those the delivery gives it; a review with its text takes
    // its source (one of the database's in the merge). The film stays as it
    // is.
    bool StoredFilmHolds(CKdMovie& film, const CKdAnnounce& announcement);
    void AddStoredFilmReview(std::unique_ptr<CKdReview> review);
    // Lets go of the review's files; the delivery drops files no review
    // holds at the end.
    static void ReleaseFiles(CKdReview& review);
    void DropUnusedFiles();
    bool IsSameFilm(const CKdTopic& a, const CKdTopic& b);

    const CKdBase& base_;
    const CKdKernel& kernel_;
    CatalogueLookup* catalogue_;
    AnnounceList& announcements_;
    ProgramsDelivery& delivery_;
    ExpertTrust trust_;
    std::vector<const CKdChannel*> channels_; // by channel id
    TopicIdentityCache identities_;
    // The delivery's new reviews of each stored film, in delivery order.
    std::unordered_map<const CKdMovie*, std::vector<CKdReview*>> storedFilmReviews_;
    // Binding: the stored programmes of each channel in the order of its
    // channel-days (filed by start and by the title keys of their
    // descriptions when a walk first needs them), the items that got a new
    // film (by channel, in order, filed by the title keys of their films) and
    // where each new film's items stand in those lists, the film category and
    // the stored programmes already listed for a re-test.
    struct Showing {
        std::time_t day;
        std::time_t start;
        CKdTopic* topic;
        CKdMovie* film;
        const TopicIdentityCache::Entry* described;
    };
    struct ChannelShowings {
        std::vector<Showing> showings;
        bool filed = false;
        std::vector<std::pair<std::time_t, std::uint32_t>> byStart; // sorted
        TitleKeyPositions byTitle;
    };
    struct NewFilmItems {
        std::vector<const CKdTopic*> items;
        TitleKeyPositions byTitle;
    };
    struct NewFilmItemPlace {
        std::uint16_t channel;
        std::uint32_t position;
    };
    ChannelShowings& FiledShowings(std::uint16_t channel);
    void AddNewFilmItem(const CKdTopic& item);
    // Files the places again under the film's description.
    void RefileNewFilmItems(const std::vector<NewFilmItemPlace>& places, const TopicIdentityCache::Entry& described);
    std::vector<ChannelShowings> showings_;
    std::unordered_map<std::uint16_t, NewFilmItems> newFilmItems_;
    std::unordered_map<const CKdMovie*, std::vector<NewFilmItemPlace>> newFilmItemPlaces_;
    // The descriptions of the call's new films, renewed whenever a film
    // takes more announcements.
    std::unordered_map<const CKdMovie*, TopicIdentityCache::Entry> newFilmIdentities_;
    int filmCategory_ = -1;
    std::unordered_set<const CKdTopic*> retested_;
};
