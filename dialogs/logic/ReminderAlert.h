#pragma once
// What the reminder window lists: the reminded programmes (mark 1) of
// today, those about to start or just started ("now on screen"), and today's
// programmes the automatic choice picked (marks 5 and 6), each as a line of
// start time, channel and title with its channel's picture; and which tabs
// the window shows, in their order, for the lists that got a line.
//
// A programme listed as now on screen leaves the reminders list (not the
// database): the owner takes it out with TakeOutOfReminders, with the jobs
// paused.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;
class CKdTopic;
class ProgrammeTimeText;

class ReminderAlert {
public:
    // The settings of the reminder before a programme starts.
    struct Settings {
        bool remindBefore = true;
        std::int32_t rangeNowAfter = 60; // minutes
        std::int32_t remindMinutes = 10; // minutes
    };
    enum class List { OnScreen, Today, Automatic };
    struct Line {
        CKdTopic* topic = nullptr;
        std::string text; // Windows-1251
        // The channel's position in the kernel's channel list; the count of
        // channels when the kernel lacks it.
        std::size_t channelPosition = 0;
    };

    // now: the current time; today: the current television day.
    ReminderAlert(const CKdBase& database, const CKdKernel& kernel, std::time_t now, std::time_t today,
                  const Settings& settings);

    const std::vector<Line>& GetLines(List list) const;
    // The lists that got a line, in the order of their tabs.
    std::vector<List> GetTabs() const;
    // The programmes now on screen, to leave the reminders list.
    const std::vector<CKdTopic*>& GetLeaving() const { return leaving_; }
    static void TakeOutOfReminders(CKdBase& database, const std::vector<CKdTopic*>& topics);

    // "hh:mm[ RD| ND], channel, TITLE".
    static std::string FormatLine(const CKdBase& database, const CKdTopic& topic, const ProgrammeTimeText& times);
    static std::size_t ChannelPosition(const CKdKernel& kernel, std::uint16_t channel);

private:
    void Add(List list, const CKdBase& database, const CKdKernel& kernel, CKdTopic* topic,
             const ProgrammeTimeText& times);

    std::vector<Line> onScreen_;
    std::vector<Line> today_;
    std::vector<Line> automatic_;
    std::vector<CKdTopic*> leaving_;
};
