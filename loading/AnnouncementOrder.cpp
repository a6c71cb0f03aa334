/*
 * Compares announcements with each other in descending order of time, channel and source, and
 * places one against a programme by time and channel alone, so announcements from different
 * sources can match the same programme.
 */
#include "loading/AnnouncementOrder.h"

#include "core/CKdTopic.h"
#include "loading/CKdAnnounce.h"

int CompareAnnounces(const CKdAnnounce& a, const CKdAnnounce& b)
{
    if (a.GetTime() != b.GetTime())
        return a.GetTime() > b.GetTime() ? -1 : 1;
    if (a.GetChannel() != b.GetChannel())
        return a.GetChannel() > b.GetChannel() ? -1 : 1;
    if (a.GetSource() != b.GetSource())
        return a.GetSource() > b.GetSource() ? -1 : 1;
    return 0;
}

// Announcements for which this and Announces are both false belong to a later programme.
bool LiesBefore(const CKdAnnounce& announcement, const CKdTopic& item)
{
    return announcement.GetTime() < item.GetStart() ||
           (announcement.GetTime() == item.GetStart() && announcement.GetChannel() < item.GetChannel());
}

bool Announces(const CKdAnnounce& announcement, const CKdTopic& item)
{
    return announcement.GetTime() == item.GetStart() && announcement.GetChannel() == item.GetChannel();
}
