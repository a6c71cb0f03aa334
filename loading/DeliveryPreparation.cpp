/*
 * Turns freshly read programmes and announcements into a delivery for the database. Duplicates
 * within the batch are folded first; then a single pass settles each programme against the stored
 * one of the same start and channel, its twin, and against the announcements that fit it. A
 * programme is kept or dropped, a dropped one often confirming its twin, while an announcement for
 * a twin's film can become a review. What is left goes on to the binding step. The pass needs the
 * new and the stored programmes in CompareTopics order, since its positions never turn back.
 */
#include "loading/DeliveryPreparation.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "loading/AnnouncementOrder.h"
#include "loading/TopicIdentity.h"
#include "platform/text/Cp1251.h"

namespace {

bool HasFlag(const CKdTopic& topic, std::uint8_t flag) { return (topic.GetFlags() & flag) != 0; }

bool SameSlot(const CKdTopic& a, const CKdTopic& b)
{
    return a.GetStart() == b.GetStart() && a.GetChannel() == b.GetChannel();
}

// Of two listings of one broadcast, the one that stays.
bool FirstSurvives(const CKdTopic& first, const CKdTopic& second)
{
    // An original beats a copy whatever the titles; between two of a kind the longer title wins,
    // and equal lengths keep the first. An original first with a title of 5 characters thus
    // survives a copy with 20, through the last return.
    const bool firstCopy = HasFlag(first, CKdTopic::kCopied);
    const bool secondCopy = HasFlag(second, CKdTopic::kCopied);
    if (firstCopy && !secondCopy)
        return false;
    if (first.GetTitle().size() >= second.GetTitle().size())
        return true;
    return !firstCopy && secondCopy;
}

// A review's plot keeps its line feeds as backslash and "n".
std::string PlotLines(const std::string& plot)
{
    std::string text;
    text.reserve(plot.size());
    for (std::size_t i = 0; i < plot.size(); ++i) {
        // A backslash before another character, or at the very end, is kept as it is. The four
        // characters a, backslash, n, b become three.
        if (plot[i] == '\\' && i + 1 < plot.size() && plot[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += plot[i];
        }
    }
    return text;
}

} // namespace

DeliveryPreparation::DeliveryPreparation(const CKdBase& base, const CKdKernel& kernel, CatalogueLookup* catalogue,
                                         AnnounceList& announcements, ProgramsDelivery& delivery)
    : base_(base),
      kernel_(kernel),
      catalogue_(catalogue),
      announcements_(announcements),
      delivery_(delivery),
      trust_(kernel),
      channels_(CKdTopic::kChannelSlots, nullptr),
      identities_(base)
{
    // Builds a table indexed by channel id, so that the pass needs no search. The pointers are
    // borrowed from the kernel; ids beyond the table are left out, and Channel answers null for
    // them.
    for (const auto& channel : kernel.GetChannels()) {
        if (channel->GetId() < CKdTopic::kChannelSlots)
            channels_[channel->GetId()] = channel.get();
    }
}

ProgramsDelivery DeliveryPreparation::Prepare(TopicList& items, AnnounceList& announcements, const CKdBase& base,
                                              const CKdKernel& kernel, CatalogueLookup* catalogue)
{
    ProgramsDelivery delivery;
    // Read before the delivery gathers raw pointers to stored programmes and reviews, so the stamp
    // belongs to the state they were taken from.
    delivery.baseStamp = base.GetRemovalStamp();
    delivery.newTopics = std::move(items);
    // A moved-from container need not be empty, so the caller's list is cleared explicitly.
    items.clear();
    DeliveryPreparation preparation(base, kernel, catalogue, announcements, delivery);
    std::vector<CKdMovie*> films;
    preparation.PrepareMerge(films);
    // Must follow PrepareMerge, which fills the film list and leaves only the surviving programmes
    // and announcements.
    preparation.BindTopics(films);
    return delivery;
}

const CKdChannel* DeliveryPreparation::Channel(std::uint16_t id) const
{
    return id < channels_.size() ? channels_[id] : nullptr;
}

std::string DeliveryPreparation::SourceTitle(std::uint32_t expertId) const
{
    // Serves as the source's name when the kernel finds no expert with the id. It is static so
    // that the conversion runs once.
    static const std::string kAnnouncement = kd::Utf8ToCp1251("Анонс");
    const auto expert = kernel_.FindExpert(static_cast<long>(expertId), true);
    return expert != nullptr ? expert->GetTitle() : kAnnouncement;
}

bool DeliveryPreparation::IsSameFilm(const CKdTopic& a, const CKdTopic& b) { return identities_.IsSameTopicFilm(a, b); }

// Adds the weight of a dropped listing to the one that stays. Nothing is counted for an excluded
// programme, nor on the word of a copy.
void DeliveryPreparation::Confirm(CKdTopic& confirmed, const CKdTopic& by, bool stored)
{
    if (HasFlag(confirmed, CKdTopic::kExcluded) || HasFlag(by, CKdTopic::kCopied))
        return;
    // The listing itself counts as well as its own confirmations: one with 2 confirmations enters
    // a stored programme 3 times in the list, leaving the programme itself untouched. A programme
    // not yet stored is raised directly and stops at 255, so 254 + 3 gives 255.
    const unsigned times = 1u + by.GetConfirmations();
    if (stored) {
        delivery_.confirmedTopics.insert(delivery_.confirmedTopics.end(), times, &confirmed);
        return;
    }
    confirmed.SetConfirmations(static_cast<std::uint8_t>(std::min(255u, confirmed.GetConfirmations() + times)));
}

void DeliveryPreparation::AddStoredFilmReview(std::unique_ptr<CKdReview> review)
{
    // Indexed by film so that StoredFilmHolds can find it for later announcements of the same
    // delivery. The raw pointer stays good after the move, which changes the owner but not the
    // review's address.
    storedFilmReviews_[review->GetFilm()].push_back(review.get());
    delivery_.newReviews.push_back(std::move(review));
}

// True means that the announcement needs no new review. This is more than a query: when the same
// text is already there from another source, that source is added to the delivered review, or
// noted as a duplicate for a stored one.
bool DeliveryPreparation::StoredFilmHolds(CKdMovie& film, const CKdAnnounce& announcement)
{
    const std::uint32_t source = announcement.GetSource();
    if (film.HasReviewFrom(source))
        return true;
    const auto delivered = storedFilmReviews_.find(&film);
    if (delivered != storedFilmReviews_.end()) {
        for (auto it = delivered->second.rbegin(); it != delivered->second.rend(); ++it) {
            CKdReview& review = **it;
            if (review.HasSource(source))
                return true;
            if (review.HasSameText(announcement.GetText())) {
                review.SourceIds().push_back(source);
                review.SourceNames().push_back(SourceTitle(source));
                return true;
            }
        }
    }
    // The merge adds the source to a review of the database.
    for (const auto& review : film.Reviews()) {
        if (review->HasSameText(announcement.GetText())) {
            delivery_.duplicateReviews.push_back(CKdDupreview{review.get(), source, SourceTitle(source)});
            return true;
        }
    }
    return false;
}

// Undoes the references a review holds on its files. The list is cleared too, so that no pointer
// is left behind when DropUnusedFiles destroys the files whose count has fallen to 0.
void DeliveryPreparation::ReleaseFiles(CKdReview& review)
{
    for (CKdFile* file : review.Files())
        file->ReleaseReference();
    review.Files().clear();
}

void DeliveryPreparation::DropUnusedFiles()
{
    std::erase_if(delivery_.newFiles, [](const std::unique_ptr<CKdFile>& file) { return file->GetReferences() <= 0; });
}

// Titles, year and countries come from the programme, only the credits and the text from the
// announcement. The film may be one already stored, as in TakeAnnouncement.
std::unique_ptr<CKdReview> DeliveryPreparation::CreateAnnounceReview(CKdTopic& topic, const CKdAnnounce& announcement,
                                                                     CKdMovie* film)
{
    auto review = std::make_unique<CKdReview>(film, announcement.GetSource(), SourceTitle(announcement.GetSource()),
                                              true);
    topic.Analyse();
    if (!topic.GetRussianTitle().empty())
        review->RussianTitles().push_back(topic.GetRussianTitle());
    if (!topic.GetOriginalTitle().empty())
        review->OriginalTitles().push_back(topic.GetOriginalTitle());
    review->SetYear(topic.GetYear());
    review->Countries().insert(review->Countries().end(), topic.GetCountries().begin(), topic.GetCountries().end());
    review->ExtractCredits(announcement.GetText());

    auto file = std::make_unique<CKdFile>();
    file->SetText(announcement.GetText());
    // The reference stands for the review's raw pointer; the delivery owns the file.
    // DropUnusedFiles goes by this count.
    file->AddReference();
    review->Files().push_back(file.get());
    delivery_.newFiles.push_back(std::move(file));
    return review;
}

// ---- preparation ----

void DeliveryPreparation::PrepareMerge(std::vector<CKdMovie*>& films)
{
    FoldDuplicateItems();
    // Sorting brings equal announcements together, which the folding relies on as it compares
    // neighbours only. The sort is stable so that, among equals, the list order still decides
    // which is the later one.
    std::stable_sort(announcements_.begin(), announcements_.end(),
                     [](const auto& a, const auto& b) { return CompareAnnounces(*a, *b) < 0; });
    FoldDuplicateAnnouncements();

    // One pass over the new programmes with positions that only move one
    // way: the announcements from the end (the earliest) towards the front,
    // the stored programmes forwards. Consumed announcements are emptied in
    // place and the list is closed up at the end.
    TopicList& items = delivery_.newTopics;
    const auto& stored = base_.Topics();
    // Signed, because it reaches -1 when the list is empty or has been walked to its front.
    std::ptrdiff_t position = static_cast<std::ptrdiff_t>(announcements_.size()) - 1;
    std::size_t storedPosition = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        CKdTopic& item = *items[i];
        SettleAnnouncement(position, item);
        // Stops at the first stored programme that does not lie before the new one. That is the
        // twin if start and channel agree, else the point around which SettleWithoutTwin searches.
        while (storedPosition < stored.size() && CKdBase::CompareTopics(*stored[storedPosition], item))
            ++storedPosition;
        bool keep = false;
        if (storedPosition < stored.size() && SameSlot(*stored[storedPosition], item))
            keep = SettleWithTwin(item, *stored[storedPosition], AnnouncementsOf(position, item), films);
        else
            keep = SettleWithoutTwin(item, storedPosition, position);
        // Closes the list up in place: kept never exceeds i, so only settled slots are
        // overwritten. While nothing has been dropped, the pointer is moved onto itself, which
        // unique_ptr allows.
        if (keep)
            items[kept++] = std::move(items[i]);
        else
            items[i].reset();
    }
    items.resize(kept);
    CompactAnnouncements();
}

void DeliveryPreparation::FoldDuplicateItems()
{
    // Each programme is compared with the survivor of the ones before it at
    // the same start and channel.
    TopicList& items = delivery_.newTopics;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (kept == 0 || !SameSlot(*items[kept - 1], *items[i])) {
            items[kept++] = std::move(items[i]);
            continue;
        }
        // A reference to the slot in the list, so the swap below puts the winner there, and the
        // loser is destroyed at the end of the round.
        std::unique_ptr<CKdTopic>& survivor = items[kept - 1];
        std::unique_ptr<CKdTopic> other = std::move(items[i]);
        if (!FirstSurvives(*survivor, *other))
            std::swap(survivor, other);
        // The loser's verified flag passes to the survivor, so it is not lost when the unverified
        // listing wins by its title.
        if (HasFlag(*other, CKdTopic::kVerified))
            survivor->SetFlags(static_cast<std::uint8_t>(survivor->GetFlags() | CKdTopic::kVerified));
        // The count is kept in one byte; without the test 255 would wrap to 0.
        if (survivor->GetConfirmations() != 255)
            survivor->SetConfirmations(static_cast<std::uint8_t>(survivor->GetConfirmations() + 1));
    }
    items.resize(kept);
}

void DeliveryPreparation::FoldDuplicateAnnouncements()
{
    // Of two equal announcements a copy goes, else the later one in the list.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < announcements_.size(); ++i) {
        if (kept > 0 && *announcements_[kept - 1] == *announcements_[i]) {
            if (announcements_[kept - 1]->IsCopy())
                announcements_[kept - 1] = std::move(announcements_[i]);
            else
                announcements_[i].reset();
            continue;
        }
        announcements_[kept++] = std::move(announcements_[i]);
    }
    announcements_.resize(kept);
}

void DeliveryPreparation::CompactAnnouncements()
{
    std::erase_if(announcements_, [](const std::unique_ptr<CKdAnnounce>& announcement) { return !announcement; });
}

void DeliveryPreparation::SettleAnnouncement(std::ptrdiff_t& position, const CKdTopic& item) const
{
    // Steps over emptied entries as well as those before the programme. What it passes is not
    // looked at again for later programmes, which is right only while they come in ascending
    // order.
    while (position >= 0 && (!announcements_[static_cast<std::size_t>(position)] ||
                             LiesBefore(*announcements_[static_cast<std::size_t>(position)], item)))
        --position;
}

std::vector<std::size_t> DeliveryPreparation::AnnouncementsOf(std::ptrdiff_t position, const CKdTopic& item) const
{
    std::vector<std::size_t> found;
    // Walks on a copy of the position, so the caller's stays put. It can stop at the first
    // announcement that does not fit, because the sorting keeps those of one programme together.
    for (std::ptrdiff_t k = position; k >= 0; --k) {
        const auto& announcement = announcements_[static_cast<std::size_t>(k)];
        if (!announcement)
            continue;
        if (!Announces(*announcement, item))
            break;
        found.push_back(static_cast<std::size_t>(k));
    }
    return found;
}

void DeliveryPreparation::DropAnnouncements(const std::vector<std::size_t>& positions, bool copiesOnly)
{
    for (const std::size_t k : positions) {
        // With copiesOnly each entry is dereferenced, so the positions must come fresh from
        // AnnouncementsOf, which returns none that are emptied.
        if (!copiesOnly || announcements_[k]->IsCopy())
            announcements_[k].reset();
    }
}

bool DeliveryPreparation::TitleShowsFilmOf(const std::string& title, const CKdTopic& topic)
{
    // A throwaway programme with nothing but the title lets an announcement go through the same
    // film comparison as two programmes.
    const CKdTopic titleOnly(0, 0, 0, title, 0, 0, false, false);
    return IsSameFilm(titleOnly, topic);
}

// Decides whether a new programme stays beside the stored one of its slot. True keeps it for the
// merge; false makes the caller destroy it, usually after it has confirmed the twin.
bool DeliveryPreparation::SettleWithTwin(CKdTopic& item, CKdTopic& twin, const std::vector<std::size_t>& announced,
                                         std::vector<CKdMovie*>& films)
{
    const bool copy = HasFlag(item, CKdTopic::kCopied);
    // A copy showing another film than the twin is dropped without confirming it, and takes the
    // copied announcements along. The original announcements stay in the list.
    if (copy && !IsSameFilm(item, twin)) {
        DropAnnouncements(announced, true);
        return false;
    }
    const bool verifiedOverTwin = HasFlag(item, CKdTopic::kVerified) && !HasFlag(twin, CKdTopic::kVerified);

    if (CKdMovie* film = twin.GetFilm()) {
        bool reviewed = false;
        for (const std::size_t k : announced) {
            // The call stands left of the "or" on purpose: the other way round, the first review
            // made would keep the remaining announcements from being taken.
            reviewed = TakeAnnouncement(item, twin, *film, *announcements_[k]) || reviewed;
            announcements_[k].reset();
        }
        if (reviewed) {
            if (twin.GetMark() == 6)
                films.push_back(film);
            item.BindFilm(film);
            return true;
        }
        // No announcement brought anything new, so the programme stays only if it is verified and
        // the twin is not, or if the trust rules prefer it.
        if (verifiedOverTwin || PrefersNewTopic(item, twin, trust_)) {
            item.BindFilm(film);
            return true;
        }
        Confirm(twin, item, true);
        item.BindFilm(nullptr);
        return false;
    }

    if (!announced.empty()) {
        // The twin has no film to take a review, so the announcements are left in the list for the
        // binding step. Only copies whose title shows another film than the twin go.
        for (const std::size_t k : announced) {
            if (announcements_[k]->IsCopy() && !TitleShowsFilmOf(announcements_[k]->GetTitle(), twin))
                announcements_[k].reset();
        }
        return true;
    }
    // Without film or announcement a confirmed listing only confirms an
    // unconfirmed stored one, whatever the titles.
    if (!verifiedOverTwin && PrefersNewTopic(item, twin, trust_))
        return true;
    Confirm(twin, item, true);
    return false;
}

bool DeliveryPreparation::TakeAnnouncement(CKdTopic& item, const CKdTopic& twin, CKdMovie& film,
                                           const CKdAnnounce& announcement)
{
    // Asked before the title test, so a copy whose text the film already has still gets its source
    // noted. The caller empties the announcement whatever the answer.
    if (StoredFilmHolds(film, announcement))
        return false;
    if (announcement.IsCopy() && !TitleShowsFilmOf(announcement.GetTitle(), twin))
        return false;
    AddStoredFilmReview(CreateAnnounceReview(item, announcement, &film));
    return true;
}

bool DeliveryPreparation::SettleWithoutTwin(CKdTopic& item, std::size_t storedPosition, std::ptrdiff_t& position)
{
    // A copied programme needs a twin to stand beside; without one it goes, together with the
    // copied announcements that fit it.
    if (HasFlag(item, CKdTopic::kCopied)) {
        DropAnnouncements(AnnouncementsOf(position, item), true);
        return false;
    }
    // The stored programmes of the same start on a parent channel showing
    // the same film lend their film's reviews as announcements.
    const auto& stored = base_.Topics();
    // Stored programmes of the same start on other channels can lie on both sides of
    // storedPosition, so the search first backs up to the earliest of them.
    std::size_t first = storedPosition;
    while (first > 0 && stored[first - 1]->GetStart() == item.GetStart())
        --first;
    for (std::size_t k = first; k < stored.size() && stored[k]->GetStart() == item.GetStart(); ++k) {
        const CKdTopic& parent = *stored[k];
        const CKdMovie* film = parent.GetFilm();
        const CKdChannel* channel = Channel(parent.GetChannel());
        if (film == nullptr || channel == nullptr || !channel->HasChild(item.GetChannel()) ||
            !IsSameFilm(item, parent))
            continue;
        CopyParentReviews(item, *film, position);
    }
    return true;
}

void DeliveryPreparation::CopyParentReviews(const CKdTopic& item, const CKdMovie& film, std::ptrdiff_t& position)
{
    // Without an announcement at or after the programme the film's full
    // reviews go along as well.
    const bool all = position < 0;
    // The choice is fixed before the loop because each insertion raises position: tested anew, it
    // would shut out the full reviews after the first copy.
    for (const auto& review : film.Reviews()) {
        if (!all && !review->IsAnnouncement())
            continue;
        for (const std::uint32_t source : review->SourceIds()) {
            auto copy = std::make_unique<CKdAnnounce>(item.GetStart(), item.GetChannel(), review->GetRussianTitles(),
                                                      PlotLines(review->GetPlot()), source);
            // Into its sorted place among the announcements that do not lie
            // before the programme, which end at the walk position.
            std::size_t at = static_cast<std::size_t>(position + 1);
            // With position 4 the search starts at 5; if the copy sorts before entries 4 and 3 but
            // not 2, it is inserted at 3. Emptied entries are passed over, as they have nothing to
            // compare.
            while (at > 0 && (!announcements_[at - 1] || CompareAnnounces(*copy, *announcements_[at - 1]) < 0))
                --at;
            announcements_.insert(announcements_.begin() + static_cast<std::ptrdiff_t>(at), std::move(copy));
            // The insertion shifted the entries behind it by one, so position follows to remain on
            // the last one not before the programme. From -1 it becomes 0, the copy itself, which
            // the next programme's walk then meets.
            ++position;
        }
    }
}
