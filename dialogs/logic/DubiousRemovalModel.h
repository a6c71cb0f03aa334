#pragma once
// The texts of the removal of doubtful programmes: the picked programme's
// source, its day, the Monday-to-Sunday week of that day and its channel, as
// the dialog's choices show them. Texts are Windows-1251.

#include <string>

class CKdBase;
class CKdKernel;
class CKdTopic;

class DubiousRemovalModel {
public:
    // The day scopes and the channel scopes of the removal.
    static constexpr int kOneDay = 0;
    static constexpr int kOneWeek = 1;
    static constexpr int kWholeDatabase = 2;

    DubiousRemovalModel(const CKdKernel& kernel, const CKdBase& database, const CKdTopic& topic);

    const std::string& GetSourceTitle() const { return source_; }
    // "Один день (dd.mm.yyyy)".
    const std::string& GetDayText() const { return day_; }
    // "Одна неделя (Monday - Sunday)".
    const std::string& GetWeekText() const { return week_; }
    // "Один канал (title)".
    const std::string& GetChannelText() const { return channel_; }

private:
    std::string source_;
    std::string day_;
    std::string week_;
    std::string channel_;
};
