#pragma once
// The steps of one delivery's import (what ImportDelivery does) run one by
// one, each measured: the preparation, the binding, the merge and the
// start-time check.

#include <cstddef>
#include <cstdint>

#include "bench/import/StepFigures.h"
#include "loading/DeliveryPreparation.h"

class CatalogueLookup;
class CKdBase;
class CKdKernel;

namespace kd::bench {

struct DeliverySteps {
    StepFigures prepare;
    StepFigures bind;
    StepFigures merge;
    StepFigures check;
    std::size_t delivered = 0; // new programmes left after the preparation
    std::size_t added = 0;     // of those, standing in the database after the merge

    // Adds each step to the figures under its name.
    void AddTo(Figures& figures) const;
};

// The items must be sorted by start, then channel id; the list is emptied.
DeliverySteps RunDeliverySteps(DeliveryPreparation::TopicList& items, DeliveryPreparation::AnnounceList& announcements,
                               std::uint32_t listingCounter, CKdBase& base, const CKdKernel& kernel,
                               CatalogueLookup* catalogue);

} // namespace kd::bench
