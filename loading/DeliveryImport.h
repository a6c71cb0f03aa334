#pragma once
// One import of recognised listings into a database without a window, as the
// programme job and the document do it together: the cycle's items are
// prepared and bound into a delivery, the delivery is merged, the periods
// the loaded files covered are recorded, and the start times of the new
// listings are checked and corrected. For command-line tools and
// benchmarks; the job itself hands the delivery and the corrections to the
// window instead.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CKdUpdate.h"
#include "core/StartTimeCorrections.h"

class CatalogueLookup;
class CKdBase;
class CKdKernel;
class CKdLoaded;
class ListingResults;

struct DeliveryImportOutcome {
    bool merged = false;          // false: a failure stopped the merge
    std::size_t added = 0;        // new programmes that now stand in the database
    std::size_t folded = 0;       // new programmes folded into stored ones
    std::size_t newFilms = 0;
    std::size_t newReviews = 0;   // reviews of stored films
    std::vector<std::unique_ptr<CKdUpdate>> updates;
    bool checked = false;         // the start-time check ran
    StartTimeCorrections corrections;
};

// The group key the first listing read for the database gets: one more than
// the highest key of its programmes, and more than its last checked key.
std::uint32_t FirstListingKey(const CKdBase& base);

// Imports the readers' results (emptied of items; announcements no
// programme took stay) into the database. The loaded-file records may be
// null; the catalogue may be absent.
DeliveryImportOutcome ImportDelivery(ListingResults& results, const std::vector<std::unique_ptr<CKdLoaded>>* loaded,
                                     CKdBase& base, const CKdKernel& kernel, CatalogueLookup* catalogue);
