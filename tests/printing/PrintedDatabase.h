#pragma once
// A generated database of print runs: a few channels over some days from
// Monday 11 March 2024 with the kernel's entries of its channels, the clock
// on its second day, and a run over its first two days with the shipped
// print template.

#include <ctime>
#include <memory>
#include <string>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "platform/settings/MemorySettingsStore.h"
#include "printing/ExportParams.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"

namespace printing_test {

inline std::string ShippedTemplates() { return kd::Utf8ToCp1251(std::string(KADRUM_SOURCE_DIR) + "/data/Print/"); }

struct PrintedDatabase {
    kd::test::ScopedZone zone {"Europe/Moscow"};
    std::time_t firstDay = kd::test::DayOf(2024, 3, 11);
    kd::test::FixedClock clock {kd::test::At(kd::test::DayOf(2024, 3, 12), 12, 0)};
    CKdBase base;
    CKdKernel kernel;
    kd::MemorySettingsStore settings;

    explicit PrintedDatabase(int channels = 4, int days = 2, int perDay = 16, int films = 8)
    {
        kd::test::GeneratedShape shape;
        shape.channels = channels;
        shape.days = days;
        shape.perDay = perDay;
        shape.firstDay = firstDay;
        shape.films = films;
        shape.reviewed = films / 4;
        shape.queued = 0;
        GenerateDatabase(base, shape);
        for (int c = 1; c <= channels; ++c)
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(
                static_cast<std::uint16_t>(c), 1, kd::test::W("Канал ") + std::to_string(c),
                std::vector<std::uint16_t> {}, 0, 1));
    }

    // Both days with the shipped template's first page format.
    std::unique_ptr<ExportParams> Run()
    {
        auto params = std::make_unique<ExportParams>();
        params->Base = &base;
        params->Kernel = &kernel;
        params->Settings = &settings;
        params->Print = true;
        params->DayChoice = 2;
        params->FirstDay = firstDay;
        params->LastDay = AddDays(firstDay, 1);
        params->Template = LoadPrintTemplate(ShippedTemplates() + "default.kdp");
        params->TemplateIndex = 0;
        params->ModeIndex = 0;
        params->ModeCode = 1;
        params->LayoutIndex = 0;
        return params;
    }
};

} // namespace printing_test
