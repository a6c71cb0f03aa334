/*
 * Answers an object's kind by following its class record's base links.
 */
#include "platform/archive/SerialObject.h"

namespace kd {

bool SerialObject::IsKindOf(const SerialClass& serialClass) const
{
    return GetClass().IsDerivedFrom(serialClass);
}

} // namespace kd
