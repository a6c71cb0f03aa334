/*
 * Runs the four steps of one import in a fixed order over shared state and measures each apart.
 * The preparation hands its film list on to the binding, both work on the same delivery, the merge
 * brings that delivery into the base, and the start-time check then examines the merged base.
 */
#include "bench/import/DeliverySteps.h"

#include <memory>
#include <vector>

#include "core/CKdBase.h"
#include "core/ProgramsDelivery.h"
#include "loading/StartTimeCheck.h"

namespace kd::bench {

void DeliverySteps::AddTo(Figures& figures) const
{
    figures.Add("prepare", prepare);
    figures.Add("bind", bind);
    figures.Add("merge", merge);
    figures.Add("check", check);
}

DeliverySteps RunDeliverySteps(DeliveryPreparation::TopicList& items, DeliveryPreparation::AnnounceList& announcements,
                               std::uint32_t listingCounter, CKdBase& base, const CKdKernel& kernel,
                               CatalogueLookup* catalogue)
{
    DeliverySteps steps;
    ProgramsDelivery delivery;
    delivery.newTopics = std::move(items);
    // A moved-from list has unspecified contents, so clearing it is what guarantees the caller an
    // empty one.
    items.clear();
    DeliveryPreparation preparation(base, kernel, catalogue, announcements, delivery);
    std::vector<CKdMovie*> films;
    steps.prepare = Measure([&] { preparation.PrepareMerge(films); });
    steps.bind = Measure([&] { preparation.BindTopics(films); });
    // Counted before the merge, which is handed the same delivery.
    steps.delivered = delivery.newTopics.size();
    std::vector<std::unique_ptr<CKdUpdate>> updates;
    std::vector<CKdUnit*> touched;
    steps.merge = Measure([&] { base.MergeLoaded(delivery, updates, touched, catalogue, nullptr); });
    steps.added = delivery.addedTopics.size();
    // The figure includes the hour shift when the check returns corrections, otherwise the check
    // alone.
    steps.check = Measure([&] {
        StartTimeCheck startTimes(base, kernel);
        if (auto corrections = startTimes.CheckStartTimes(listingCounter)) {
            CKdTopic* tracked = nullptr;
            base.ShiftByHour(*corrections, tracked, nullptr);
        }
    });
    return steps;
}

} // namespace kd::bench
