#pragma once
// The order the programme job keeps its announcements in: latest first, so
// that the earliest ones, which the walk over the time-ordered programmes
// meets first, sit at the end of the list.

class CKdAnnounce;
class CKdTopic;

// -1 when a comes first, 1 when b does, 0 when they are equal: the later
// time first; at equal times the greater channel id; at equal channels the
// greater source id.
int CompareAnnounces(const CKdAnnounce& a, const CKdAnnounce& b);

// The announcement is of an earlier programme: earlier, or at the
// programme's start on a smaller channel id.
bool LiesBefore(const CKdAnnounce& announcement, const CKdTopic& item);
// The announcement is of the programme: its start and channel.
bool Announces(const CKdAnnounce& announcement, const CKdTopic& item);
