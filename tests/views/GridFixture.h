#pragma once
// The programme grid's logic on a small database without a window: the
// filter kernel's channels 1, 7 and 2450 (2450 without a database entry
// until a test adds one) and a channel 5 the user did not subscribe to, a
// recording grid window, dossier and host, and settings holding the view
// filters the test gives. Times are pinned: zone Europe/Moscow, the clock
// at Wednesday 13 March 2024, 12:00.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/views/FilterKernel.h"
#include "tests/views/GridFakes.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/ProgrammeGrid.h"

namespace views_test {

using kd::test::At;
using kd::test::DayOf;
using kd::test::W;

class GridFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kUnreliable = kd::test::PackExpert("BADS");

    GridFixture()
    {
        base_.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
        base_.Locales().push_back(std::make_unique<CKdLocale>(7, W("Спорт"), 0, true, 2));
        base_.Locales().push_back(std::make_unique<CKdLocale>(5, W("Пятый"), 0, false, 3));
        kernel_->GetExperts().push_back(std::make_shared<TestExpert>(kd::test::kFixtureExpert, true));
        kernel_->GetExperts().push_back(std::make_shared<TestExpert>(kUnreliable, false));
        host_.database = &base_;
        host_.kernel = kernel_.get();
        grid_.Attach(&host_, &dossier_);
    }

    // The given view filters, the first one current.
    void UseFilters(const std::vector<CKdFilter>& filters)
    {
        CKdFilter::SaveListToRegistry(settings_, CKdFilter::kViewSection, filters);
        grid_.OnInitialUpdate();
    }
    static CKdFilter Filter(std::vector<std::uint32_t> columns, bool movie = false, bool autoHide = true)
    {
        CKdFilter filter(W("Все передачи"));
        filter.Columns() = std::move(columns);
        filter.SetMovieMode(movie);
        filter.SetAutoHideChannels(autoHide);
        return filter;
    }

    // A programme of the programme day `day` from hh:mm to hh:mm (minutes
    // may run past midnight; a finish of -1 is unknown).
    CKdTopic* Add(std::time_t day, int hour, int minute, int endHour, int endMinute, const char* title,
                  std::uint16_t channel = 1)
    {
        CKdTopic* topic = kd::test::AddTopic(base_, day, At(day, hour, minute), channel, W(title));
        if (endHour >= 0)
            topic->SetFinish(At(day, endHour, endMinute));
        return topic;
    }

    // The texts of one column down the grid.
    std::vector<std::string> Column(std::uint32_t id) const
    {
        std::vector<std::string> texts;
        const GridModel& model = grid_.GetModel();
        const int column = model.FindColumn(id);
        for (std::size_t row = 0; row < model.GetRowCount(); ++row)
            texts.push_back(column == 0 ? std::string() : kd::test::U(model.GetCell(row, column)->text));
        return texts;
    }

    static std::time_t Wednesday() { return DayOf(2024, 3, 13); }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::FixedClock clock_ {At(Wednesday(), 12, 0)};
    CKdBase base_;
    std::unique_ptr<CKdKernel> kernel_ = MakeFilterKernel();
    kd::MemorySettingsStore settings_;
    RecordingGridWidget widget_;
    RecordingDossier dossier_;
    RecordingHost host_;
    ProgrammeGrid grid_ {widget_, settings_};
};

} // namespace views_test
