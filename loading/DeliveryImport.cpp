/*
 * Carries recognised listings all the way into the database in one call: preparation, merge,
 * record of covered periods, then the start-time check. The order matters, as the check looks at
 * the database after the merge and its corrections are applied at once. The outcome gathers the
 * counts and the corrections for the caller.
 */
#include "loading/DeliveryImport.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/ProgramsDelivery.h"
#include "loading/CKdLoaded.h"
#include "loading/DeliveryPreparation.h"
#include "loading/ListingResults.h"
#include "loading/StartTimeCheck.h"

std::uint32_t FirstListingKey(const CKdBase& base)
{
    // Reckoned in long long so that adding one to the highest 32-bit key cannot wrap to 0; the
    // clamp then holds it at the maximum. With a last checked key of 7 and programmes keyed 3 and
    // 9, the result is 10.
    long long next = static_cast<long long>(base.GetLastCheckedGroupKey()) + 1;
    for (const auto& topic : base.Topics())
        next = std::max(next, static_cast<long long>(topic->GetGroupKey()) + 1);
    return static_cast<std::uint32_t>(std::clamp<long long>(next, 1, 0xFFFFFFFFLL));
}

DeliveryImportOutcome ImportDelivery(ListingResults& results, const std::vector<std::unique_ptr<CKdLoaded>>* loaded,
                                     CKdBase& base, const CKdKernel& kernel, CatalogueLookup* catalogue)
{
    DeliveryImportOutcome outcome;
    if (!results.Topics().empty()) {
        ProgramsDelivery delivery =
            DeliveryPreparation::Prepare(results.Topics(), results.Announcements(), base, kernel, catalogue);
        delivery.loadedFiles = loaded;
        outcome.newFilms = delivery.newFilms.size();
        outcome.newReviews = delivery.newReviews.size();
        std::vector<CKdUnit*> touched;
        outcome.merged = base.MergeLoaded(delivery, outcome.updates, touched, catalogue, nullptr);
        // These two counts are read after the merge, whereas those of new films and reviews were
        // taken before it.
        outcome.added = delivery.addedTopics.size();
        outcome.folded = delivery.mergedTopics.size();
    }
    // Stands outside the test for programmes, so a file that covered a period without yielding any
    // is still recorded.
    if (loaded != nullptr) {
        for (const auto& record : *loaded) {
            if (record->IsPeriodCovered())
                base.MarkDelivered(record->GetExpertId(), record->GetPeriodStart(), record->GetPeriodEnd(),
                                   record->GetChannels());
        }
    }
    StartTimeCheck check(base, kernel);
    if (auto corrections = check.CheckStartTimes(results.GetListingCounter())) {
        CKdTopic* tracked = nullptr;
        base.ShiftByHour(*corrections, tracked, nullptr);
        outcome.checked = true;
        outcome.corrections = std::move(*corrections);
    }
    return outcome;
}
