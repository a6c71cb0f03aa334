#pragma once
// The connection policy of an expert as the kernel ini file writes it: three
// words "programmes/announcements/reviews", each "Restricted", "Normal",
// "Unlimited" or "None". Each word sets one bit of its triple: programmes
// 0x001/0x002/0x004, announcements 0x008/0x010/0x020, reviews
// 0x040/0x080/0x100; "None" sets none.

#include <cstdint>
#include <string_view>

// False, with policy unchanged, when the text is not three such words
// (case-sensitive; the first word must be there).
bool ParseConnectionPolicy(std::string_view text, std::uint16_t& policy);
