#pragma once
// How completely the programme database is filled, as the statistics dialog
// shows it: the tree of its weeks and days, and three grid views: every week
// with one picture per weekday (full), the subscribed channels over the
// seven days of a week, and the subscribed channels over the programmes and
// the announcement sources of one day.
//
// The statistics sources are the kernel's online announcement sources that
// run. A channel-day counts as filled with more than 8 programmes. The grid
// pictures are the eight of the statistics (kNo ... kWeak) followed by one
// logo per subscribed channel in the database's channel order, a channel
// without a logo getting an empty picture, so that every later channel keeps
// its own. Texts are Windows-1251.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CKdBase;
class CKdExpert;
class CKdKernel;
class GridModel;

class DatabaseStatistics {
public:
    enum class View { Full = 0, Week = 1, Day = 2 };
    // The grid pictures.
    enum Picture : std::uint16_t {
        kProgrammesMissing = 0,
        kProgrammesThere = 1,
        kSourceMissing = 2,
        kSourceThere = 3,
        kSourceEmpty = 4,
        kIncomplete = 5,
        kConfirmed = 6,
        kWeak = 7,
        kFirstLogo = 8,
    };
    // One node of the tree; depth 0 the root, 1 a week, 2 a day.
    struct Node {
        int depth = 0;
        std::time_t day = 0;
        std::string text;
        // The tree pictures: normal and selected.
        int picture = 0;
        int selectedPicture = 1;
    };

    // Both outlive the statistics.
    DatabaseStatistics(const CKdBase& database, const CKdKernel& kernel);

    // The root, then each week followed by its days.
    std::vector<Node> BuildTree() const;
    // Fills the grid with the view of the day (its week for the week view;
    // nothing for the full view), sorted on the first column.
    void Fill(View view, std::time_t day, GridModel& grid) const;

    const std::vector<std::uint16_t>& GetSubscribedChannels() const { return channels_; }
    const std::vector<const CKdExpert*>& GetSources() const { return sources_; }

    // Monday 1 to Sunday 7, from the day value's universal fields.
    static int Weekday(std::time_t day);
    static std::time_t MondayOf(std::time_t day);
    // "dd.mm - dd.mm.yy" and "dd.mm.yy".
    static std::string WeekText(std::time_t day);
    static std::string DayText(std::time_t day);

private:
    void FillFull(GridModel& grid) const;
    void FillWeek(std::time_t day, GridModel& grid) const;
    void FillDay(std::time_t day, GridModel& grid) const;
    // A first cell with the channel's title and logo.
    void AddChannelCell(GridModel& grid, std::size_t channel) const;
    bool HasAnnouncementFrom(std::time_t day, std::uint16_t channel, std::uint32_t source) const;

    const CKdBase& database_;
    const CKdKernel& kernel_;
    std::vector<std::uint16_t> channels_;
    std::vector<const CKdExpert*> sources_;
};
