/*
 * Adds the twelve model classes to the caller's registry in one call, which has to come before the
 * registry is used to read a database file.
 */
#include "core/StoredClasses.h"

#include "core/CKdAdvice.h"
#include "core/CKdAusDirector.h"
#include "core/CKdAusDirectorIdx.h"
#include "core/CKdAusMovie.h"
#include "core/CKdAusMovieIdx.h"
#include "core/CKdCondition.h"
#include "core/CKdFile.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "platform/archive/SerialRegistry.h"

void RegisterStoredClasses(kd::SerialRegistry& registry)
{
    // A new stored class needs both its header above and a line here.
    registry.Add<CKdCondition>();
    registry.Add<CKdLocale>();
    registry.Add<CKdAusDirector>();
    registry.Add<CKdAusDirectorIdx>();
    registry.Add<CKdAusMovie>();
    registry.Add<CKdAusMovieIdx>();
    registry.Add<CKdFile>();
    registry.Add<CKdReview>();
    registry.Add<CKdAdvice>();
    registry.Add<CKdMovie>();
    registry.Add<CKdTopic>();
    registry.Add<CKdUnit>();
}
