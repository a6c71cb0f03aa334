#pragma once
// One file an expert downloaded, as the programme job remembers it: who
// delivered it, the period and channels it announced, what the source said
// about itself, and whether its content turned out to lie mostly inside the
// announced period (only such files update the sources' times).

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

class CKdLoaded {
public:
    CKdLoaded(std::uint32_t expertId, std::time_t periodStart, std::time_t periodEnd, std::time_t sourceStamp,
              std::time_t retryTime, std::string fileName, std::vector<std::uint16_t> channels)
        : expertId_(expertId), periodStart_(periodStart), periodEnd_(periodEnd), sourceStamp_(sourceStamp),
          retryTime_(retryTime), fileNames_{std::move(fileName)}, channels_(std::move(channels))
    {
    }

    std::uint32_t GetExpertId() const { return expertId_; }
    // Day values; 0 when the source did not say.
    std::time_t GetPeriodStart() const { return periodStart_; }
    std::time_t GetPeriodEnd() const { return periodEnd_; }
    // Before a set period start or after a set period end.
    bool IsOutsidePeriod(std::time_t day) const
    {
        return (periodStart_ != 0 && day < periodStart_) || (periodEnd_ != 0 && day > periodEnd_);
    }
    std::time_t GetSourceStamp() const { return sourceStamp_; }
    std::time_t GetRetryTime() const { return retryTime_; }
    bool IsPeriodCovered() const { return periodCovered_; }
    void SetPeriodCovered() { periodCovered_ = true; }
    // The downloaded file first, then the files unpacked from it.
    std::vector<std::string>& FileNames() { return fileNames_; }
    const std::vector<std::string>& FileNames() const { return fileNames_; }
    // Pairs (channel id, what the file holds: 0x01 programmes, 0x02
    // announcements).
    const std::vector<std::uint16_t>& GetChannels() const { return channels_; }

private:
    std::uint32_t expertId_;
    std::time_t periodStart_;
    std::time_t periodEnd_;
    std::time_t sourceStamp_;
    std::time_t retryTime_;
    bool periodCovered_ = false;
    std::vector<std::string> fileNames_;
    std::vector<std::uint16_t> channels_;
};
