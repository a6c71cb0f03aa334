#pragma once
// What the programme job hands over after a recognition cycle, for
// CKdBase::MergeLoaded. The receiver owns the record and what it holds,
// except the loaded-file records: they stay with the job, which waits until
// the merge is done.
//
// Pointers to programmes, films and reviews "of the database" refer to
// objects the database owns; the record only names them.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/CKdDeterminer.h"
#include "core/CKdDupreview.h"
#include "core/CKdFile.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"

class CKdLoaded;

struct ProgramsDelivery {
    // The database's removal stamp when a job prepared the delivery. The
    // window may delete stored objects before the merge comes: a delivery
    // whose stamp no longer holds is not merged. Unset where the database
    // cannot change between preparation and merge.
    std::optional<std::uint64_t> baseStamp;
    // Programmes made by the job, sorted by start, then channel id, no two
    // with the same start and channel. The merge takes all of them and
    // leaves this empty.
    std::vector<std::unique_ptr<CKdTopic>> newTopics;
    // Filled by the merge: the new programmes that now stand in the
    // database, in order (the new-programmes alert reads them).
    std::vector<CKdTopic*> addedTopics;
    // Filled by the merge: the new programmes folded into stored ones. They
    // hold no film any more; deleting them is all that is left to do.
    std::vector<std::unique_ptr<CKdTopic>> mergedTopics;
    // The job's records of the files it loaded; not read by the merge.
    const std::vector<std::unique_ptr<CKdLoaded>>* loadedFiles = nullptr;
    // Reviews and announcements of films of the database; each names its
    // film.
    std::vector<std::unique_ptr<CKdReview>> newReviews;
    // New films, each already holding its reviews.
    std::vector<std::unique_ptr<CKdMovie>> newFilms;
    // The files attached to the new reviews and to the new films' reviews,
    // each counted once per review holding it. The merge moves those of the
    // reviews it takes into the database.
    std::vector<std::unique_ptr<CKdFile>> newFiles;
    // Programmes of the database and the film each now shows (null: none).
    std::unordered_map<CKdTopic*, CKdMovie*> bindings;
    // Programmes of the database whose film may now be auto-selected.
    std::vector<CKdTopic*> retestTopics;
    std::vector<CKdDupreview> duplicateReviews;
    std::vector<CKdDeterminer> determinations;
    // Programmes of the database that this delivery listed again.
    std::vector<CKdTopic*> confirmedTopics;
};
