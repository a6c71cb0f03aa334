#pragma once
// A start time the programme job determined for a stored programme: the day
// and start it should have. The merge moves the programme there.

#include <ctime>

class CKdTopic;

struct CKdDeterminer {
    CKdTopic* topic = nullptr; // a programme of the database
    std::time_t day = 0;
    std::time_t start = 0;
};
