/*
 * Converts between a director's single stored name and its two trimmed parts.
 */
#include "dialogs/logic/AusDirectorName.h"

#include "platform/text/StringOps.h"

// Only the first comma splits, so "Lang , Fritz, Jr" gives "Lang" and "Fritz, Jr"; later commas
// stay in the first name.
AusDirectorName AusDirectorName::Split(std::string_view stored)
{
    const int comma = kd::Find(stored, ',');
    if (comma < 0)
        return AusDirectorName {std::string(stored), {}}.Trimmed();
    return AusDirectorName {kd::Left(stored, comma), kd::Mid(stored, comma + 1)}.Trimmed();
}

AusDirectorName AusDirectorName::Trimmed() const { return {kd::Trimmed(surname), kd::Trimmed(firstName)}; }

std::string AusDirectorName::Join() const { return firstName.empty() ? surname : surname + ", " + firstName; }
