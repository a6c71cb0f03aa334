#pragma once
// Which programmes of the database a print or export run takes, the same
// for every output: programmes not excluded, of a broadcast day from
// FirstDay to LastDay, starting in one of the chosen parts of the day (when
// the run is limited to parts and at least one is chosen) and passing the
// run's filter, whose categories are resolved first. It also looks up the
// kernel channel of a channel id in one step, and completes the derived data
// a programme's XML shows.
//
// The record, the database and the kernel must outlive it. It writes the
// derived data into the programmes, so it runs on the thread that owns the
// database.

#include <cstdint>
#include <ctime>
#include <vector>

#include "printing/DayParts.h"

class CKdChannel;
class CKdTopic;
struct ExportParams;

class ExportSelection {
public:
    explicit ExportSelection(const ExportParams& params);

    // Whether a broadcast day lies within the run's days.
    bool TakesDay(std::time_t day) const { return day >= firstDay_ && day <= lastDay_; }
    bool Takes(CKdTopic& topic) const;

    // The kernel channel of the id; null when the kernel has none.
    const CKdChannel* ChannelOf(std::uint16_t id) const;

    // Resolves the category, analyses the title and finds the genres, each
    // when the programme lacks it.
    void CompleteDerivedData(CKdTopic& topic) const;

private:
    void ResolveCategory(CKdTopic& topic) const;

    const ExportParams& params_;
    const std::time_t firstDay_;
    const std::time_t lastDay_;
    const DayParts parts_;
    const bool byParts_;
    std::vector<const CKdChannel*> channels_;
};
