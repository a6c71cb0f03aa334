// The answer of the maker's server to a recommendations request as the
// programme job takes it: the body reduced to text, its records bound to
// the programmes of the demo database with every adviser switched on, and
// the delivery merged into the database as the window does.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/AdvicesDelivery.h"
#include "core/CKdAdviser.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/FileHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "loading/AdvicesAnswer.h"
#include "loading/AdvicesCollector.h"
#include "loading/IncomingText.h"
#include "tests/core/DatabaseFixture.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<CKdKernel> MakeKernel()
{
    std::unique_ptr<CKdKernel> kernel = kd::fuzz::ReadDemoKernel();
    for (const auto& adviser : kernel->GetAdvisers())
        adviser->SetAutoLoad(1);
    return kernel;
}

void CheckDelivery(const AdvicesDelivery& delivery)
{
    // Sorted order alone lets equal neighbours through: days 3, 5, 5 pass the first test and fail
    // the second.
    if (!std::is_sorted(delivery.days.begin(), delivery.days.end()) ||
        std::adjacent_find(delivery.days.begin(), delivery.days.end()) != delivery.days.end())
        kd::fuzz::Fail("the days of the delivery are not ascending, each once");
    for (const auto& film : delivery.newFilms)
        if (film->Advices().empty())
            kd::fuzz::Fail("a new film of the delivery has no recommendation");
    for (const auto& advice : delivery.newAdvices)
        if (advice->GetFilm() == nullptr)
            kd::fuzz::Fail("a recommendation of the delivery names no film");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and shared by all inputs. It is declared before base, so at exit the database that
    // was read with it is destroyed first.
    static const std::unique_ptr<CKdKernel> kernel = MakeKernel();
    // A merge changes the database; the next input gets it anew.
    static std::unique_ptr<CKdBase> base;
    // Still set when the previous input delivered nothing, which saves reading the database again.
    if (!base)
        base = kd::fuzz::ReadDemoDatabase(*kernel);

    const fs::path answer = kd::fuzz::WriteInput("answer.htm", data, size);
    const fs::path prepared = kd::fuzz::ScratchFolder() / "answer.txt";
    if (!PrepareText(answer, prepared))
        kd::fuzz::Fail("a readable answer gives no text");
    const std::optional<std::string> text = ReadWholeFile(prepared);
    if (!text)
        kd::fuzz::Fail("the prepared answer cannot be read");

    // The collector fills this through a reference, so it is declared first and outlives the
    // collector.
    AdvicesDelivery delivery;
    AdvicesCollector collector(*base, *kernel, delivery);
    std::time_t newest = 0;
    std::time_t latest = 0;
    AdvicesAnswer::ParseAdvicesAnswer(
        *text,
        [&](const AdviceRecord& record) {
            // Checked before the collector sees the record: a channel must lie from 1 to
            // kChannelLimit - 1, and the adviser and the rating must not be zero.
            if (record.titles.empty() || record.channel == 0 || record.channel >= AdvicesAnswer::kChannelLimit ||
                record.adviser == 0 || record.rating == 0)
                kd::fuzz::Fail("a record is handed over with a field the head line must not give");
            latest = std::max(latest, record.time);
            collector.StoreAdvice(record);
        },
        newest);
    // The parser reports newest, while latest is worked out here from the records handed over. For
    // records at 100 and 300, a newest of 200 fails and 300 or more passes; without records latest
    // stays 0.
    if (newest < latest)
        kd::fuzz::Fail("a record is newer than the newest recommendation");
    // Finish comes before the checks, so that they judge the completed delivery.
    collector.Finish();
    CheckDelivery(delivery);
    // Nothing was merged, so the database is kept for the next input.
    if (collector.IsEmpty())
        return 0;
    base->MergeAdvices(delivery);
    const std::string broken = kd::test::FindBrokenInvariant(*base);
    if (!broken.empty())
        kd::fuzz::Fail("the merged recommendations break the database: " + broken);
    // Only a merged database is dropped, and the next call then reads a new one.
    base.reset();
    return 0;
}
