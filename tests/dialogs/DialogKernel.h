#pragma once
// A small kernel and database for the tests of the channel and source
// dialogs: zones, channels and their entries, sources with their data
// types, channels and switches, and recommendation servers, each added in
// a line. Titles are given in UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdAdviser.h"
#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdZone.h"
#include "tests/support/TestText.h"

namespace kd::test {

// Four characters packed first character highest, as expert ids are.
inline constexpr std::uint32_t SourceId(const char (&text)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24)
           | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16)
           | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8)
           | static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

class TestSource : public CKdExpert {
public:
    TestSource(std::uint32_t id, std::string title, std::uint16_t types, std::vector<std::uint16_t> channels)
        : id_(id), title_(std::move(title)), types_(types)
    {
        channels_ = std::move(channels);
        SetRating(10);
    }
    std::uint32_t GetId() const override { return id_; }
    std::string GetTitle() const override { return title_; }
    std::uint16_t GetDataTypes() const override { return types_; }

private:
    std::uint32_t id_;
    std::string title_;
    std::uint16_t types_;
};

class DialogKernel {
public:
    DialogKernel& Zone(std::uint16_t id, const std::string& title)
    {
        kernel.GetZones().push_back(std::make_unique<CKdZone>(id, W(title)));
        return *this;
    }
    DialogKernel& Channel(std::uint16_t id, std::uint16_t zone, const std::string& title, bool available = true)
    {
        kernel.GetChannels().push_back(
            std::make_unique<CKdChannel>(id, zone, W(title), std::vector<std::uint16_t> {}, 0, available ? 1 : 0));
        return *this;
    }
    // The database's entry of a channel; the title is the kernel's unless given.
    CKdLocale& Entry(std::uint16_t id, bool subscribed, std::int32_t order, std::int32_t minutes = 0,
                     const std::string& title = {})
    {
        std::string name = W(title);
        if (title.empty())
            if (const CKdChannel* channel = kernel.FindChannel(id, true))
                name = channel->GetTitle();
        database.Locales().push_back(std::make_unique<CKdLocale>(id, name, minutes, subscribed, order));
        return *database.Locales().back();
    }
    TestSource& Source(const char (&id)[5], const std::string& title, std::uint16_t types,
                       std::vector<std::uint16_t> channels = {})
    {
        auto source = std::make_shared<TestSource>(SourceId(id), W(title), types, std::move(channels));
        kernel.GetExperts().push_back(source);
        return *source;
    }
    CKdAdviser& Adviser(std::uint32_t id, const std::string& title, bool autoLoad)
    {
        kernel.GetAdvisers().push_back(std::make_unique<CKdAdviser>(id, "", "", "", W(title), ""));
        kernel.GetAdvisers().back()->SetAutoLoad(autoLoad ? 1 : 0);
        return *kernel.GetAdvisers().back();
    }

    CKdKernel kernel;
    CKdBase database;
};

} // namespace kd::test
