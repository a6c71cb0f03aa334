#pragma once
// What the dialog rules are tested on: a kernel of zones, channels and
// experts set up by the test, a database with the channels' entries, the
// Moscow zone and the database helpers of the core tests.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdZone.h"
#include "tests/core/DatabaseFixture.h"

namespace dialogs_test {

using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::PackExpert;
using kd::test::U;
using kd::test::W;

// An expert with the id, title and data types the test gives.
class TestExpert : public CKdExpert {
public:
    TestExpert(std::uint32_t id, std::string title, std::uint16_t types, std::vector<std::uint16_t> channels = {},
               std::string description = {})
        : id_(id), title_(std::move(title)), types_(types), description_(std::move(description))
    {
        channels_ = std::move(channels);
    }
    std::uint32_t GetId() const override { return id_; }
    std::string GetTitle() const override { return title_; }
    std::uint16_t GetDataTypes() const override { return types_; }
    std::string GetDescription() const override { return description_; }

private:
    std::uint32_t id_;
    std::string title_;
    std::uint16_t types_;
    std::string description_;
};

class DialogModelFixture {
protected:
    // A kernel channel of the zone (titles in UTF-8).
    void AddChannel(std::uint16_t id, std::uint16_t zone, const char* title)
    {
        kernel_.GetChannels().push_back(
            std::make_unique<CKdChannel>(id, zone, W(title), std::vector<std::uint16_t> {}, 0, 0));
    }
    TestExpert& AddExpert(const char (&id)[5], const char* title, std::uint16_t types,
                          std::vector<std::uint16_t> channels = {})
    {
        auto expert = std::make_shared<TestExpert>(PackExpert(id), W(title), types, std::move(channels));
        kernel_.GetExperts().push_back(expert);
        return *expert;
    }
    // The database's entry of a channel, in the user's order.
    CKdLocale& AddLocale(std::uint16_t channel, const char* title, bool subscribed = true)
    {
        const auto order = static_cast<std::int32_t>(base_.Locales().size());
        base_.Locales().push_back(std::make_unique<CKdLocale>(channel, W(title), 0, subscribed, order));
        return *base_.Locales().back();
    }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    CKdKernel kernel_;
    CKdBase base_;
};

} // namespace dialogs_test
