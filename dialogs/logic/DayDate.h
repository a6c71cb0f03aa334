#pragma once
// The date of a day value as the dialogs write it, "dd.mm.yyyy", from its
// universal fields.

#include <ctime>
#include <string>

std::string DayDateText(std::time_t day);
