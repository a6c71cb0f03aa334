/*
 * Fills a registry through RegisterStoredClasses and checks that the listed record names resolve
 * to classes with schema 1 that can create an object, while CKdUpdate stays unknown.
 */
#include "core/StoredClasses.h"

#include <gtest/gtest.h>

#include "platform/archive/SerialClass.h"
#include "platform/archive/SerialObject.h"
#include "platform/archive/SerialRegistry.h"

namespace {

TEST(StoredClassesTest, EveryDatabaseRecordLoadsUnderItsName)
{
    kd::SerialRegistry registry;
    RegisterStoredClasses(registry);
    for (const char* name : {"CKdCondition", "CKdLocale", "CKdAusDirector", "CKdAusDirectorIdx", "CKdAusMovie",
                             "CKdAusMovieIdx", "CKdFile", "CKdReview", "CKdAdvice", "CKdMovie", "CKdTopic", "CKdUnit"}) {
        const kd::SerialClass* record = registry.Find(name);
        // Ends the test on a missing name, before the null pointer is used below.
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->Schema(), 1) << name;
        EXPECT_NE(record->Create(), nullptr) << name;
    }
    EXPECT_EQ(registry.Find("CKdUpdate"), nullptr); // never stored
}

} // namespace
