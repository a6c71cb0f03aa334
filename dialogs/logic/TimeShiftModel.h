#pragma once
// The rules of the time-shift dialog: the texts of its boxes, the preview of
// the picked programme's channel-day with the programmes of its source moved
// by the minutes asked, the check of the minutes on OK and the condition that
// makes later deliveries of the source for the channel move the same way.
//
// The preview grid has the columns "Начало" and "Название"; a row's start
// cell carries the shown start as its sort key and the picture of the
// programme's confirmation, and the rows of the moved source are pale yellow.
// A moved programme that would leave the television day (05:00 to 05:00) or
// start exactly when another source's programme of the day starts is left
// out.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class CKdBase;
class CKdKernel;
class CKdTopic;
class GridModel;

class TimeShiftModel {
public:
    // The pictures of the start cells.
    static constexpr std::uint16_t kConfirmedPicture = 0;
    static constexpr std::uint16_t kPlainPicture = 1;
    static constexpr std::uint16_t kDoubtfulPicture = 2;
    // Row colours as 0x00BBGGRR.
    static constexpr std::uint32_t kMovedColour = 0x0080FFFF; // RGB 255, 255, 128
    static constexpr std::uint32_t kOtherColour = 0x00FFFFFF;

    // Some programme's listing lies beyond the mark of the start-time
    // check: neither the shift nor the removal may run before it is done.
    static bool AwaitsStartTimeCheck(const CKdBase& database);

    // Nothing is owned; all of it outlives the model.
    TimeShiftModel(const CKdKernel& kernel, CKdBase& database, const CKdTopic& topic);

    // Windows-1251: the channel's title, the date of the programme's day
    // (dd.mm.yyyy) and the source's title (empty when the kernel lacks it).
    const std::string& GetChannelTitle() const { return channel_; }
    const std::string& GetDateText() const { return date_; }
    const std::string& GetSourceTitle() const { return source_; }
    // Whether the channel already shifts this source's programmes.
    bool HasCondition() const;

    // The minutes of the box: a signed decimal number after leading blanks;
    // anything unreadable is 0.
    static int ReadMinutes(std::string_view text);

    // The preview for the minutes; false (nothing done) when it shows them
    // already. The grid takes the columns at the first preview.
    bool Preview(int minutes, GridModel& grid);
    // -1 before the first preview.
    int GetPreviewed() const { return previewed_; }

    // OK with the box's text: the minutes to apply, none (refused) for 0.
    static std::optional<int> Accept(std::string_view text);
    // After the user confirmed: with the box checked and no condition yet,
    // the channel gets one for the source with the minutes. A condition
    // there stays as it is.
    void StoreCondition(bool checked, int minutes);

private:
    const CKdKernel& kernel_;
    CKdBase& database_;
    const CKdTopic& topic_;
    std::string channel_;
    std::string date_;
    std::string source_;
    int previewed_ = -1;
    bool columns_ = false;
};
