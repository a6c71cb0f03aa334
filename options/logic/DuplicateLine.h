#pragma once
// One line of the repeat search's result list: "dd.mm.yyyy hh:mm[ RD| ND],
// channel, TITLE" (without the date "hh:mm[ RD| ND], channel, TITLE"), the
// date being the programme's listing date and the time its local start,
// marked as it lies before that date's local midnight or after the next
// one; the channel named as the database names it. The image is the
// position of the programme's channel in the kernel's list (the count of
// channels when the kernel lacks it). Texts Windows-1251.

#include <cstddef>
#include <string>

class CKdBase;
class CKdKernel;
class CKdTopic;

struct DuplicateLine {
    std::string text;
    std::size_t channelPosition = 0;

    static DuplicateLine Of(const CKdBase& database, const CKdKernel& kernel, const CKdTopic& topic, bool withDate);
};
