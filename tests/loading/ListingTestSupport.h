#pragma once
// The world of the listing reader tests: a database and a kernel of a few
// channels, the job's lists, a log, and the time zone and clock pinned.
// Listings are written in UTF-8 and stored as Windows-1251 files.

#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCondition.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "loading/ListingContext.h"
#include "loading/ListingResults.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace kd::test {

// Channels of the world.
enum : std::uint16_t {
    kFirst = 101,       // subscribed
    kParent = 102,      // subscribed; its related channel kRelated is subscribed too
    kDerived = 103,     // only its related channel kDerivedChild is subscribed
    kIgnored = 104,     // neither subscribed nor derived
    kUnavailable = 105, // subscribed, but the kernel no longer offers it
    kShifted = 106,     // the test expert's times are 10 minutes late
    kBlocked = 107,     // the test expert's programmes are not taken
    kRelated = 201,
    kDerivedChild = 202,
    kKernelOnly = 300, // the database has no entry
};

inline constexpr std::uint32_t kTestExpert = PackExpert("TEST");

// A file the test can read back as the readers' log.
class CapturedLog {
public:
    CapturedLog() : file_(std::tmpfile()) {}
    ~CapturedLog() { std::fclose(file_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::FILE* File() const { return file_; }
    // What was written, in UTF-8.
    std::string Text() const
    {
        std::fflush(file_);
        std::rewind(file_);
        std::string bytes;
        char buffer[4096];
        std::size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            bytes.append(buffer, read);
        std::fseek(file_, 0, SEEK_END);
        return U(bytes);
    }

private:
    std::FILE* file_;
};

class ListingWorld {
public:
    // Now is 12:00 of the day in Moscow unless the test pins another zone.
    explicit ListingWorld(std::time_t today = DayOf(2024, 3, 13), const char* zone = "Europe/Moscow")
        : zone_(zone), clock_(At(today, 12, 0)), context{base, kernel, results}
    {
        AddEntry(kFirst, CKdLocale::kSubscribed);
        AddEntry(kParent, CKdLocale::kSubscribed);
        AddEntry(kDerived, CKdLocale::kChildSubscribed);
        AddEntry(kIgnored, 0);
        AddEntry(kUnavailable, CKdLocale::kSubscribed);
        AddEntry(kShifted, CKdLocale::kSubscribed)
            ->Conditions()
            .push_back(std::make_unique<CKdCondition>(kShifted, kTestExpert, 10, 0));
        AddEntry(kBlocked, CKdLocale::kSubscribed)
            ->Conditions()
            .push_back(std::make_unique<CKdCondition>(kBlocked, kTestExpert, 0, 1));
        AddEntry(kRelated, CKdLocale::kSubscribed);
        AddEntry(kDerivedChild, CKdLocale::kSubscribed);

        for (const std::uint16_t id : {kFirst, kIgnored, kShifted, kBlocked, kRelated, kDerivedChild, kKernelOnly})
            AddChannel(id, {}, 1);
        AddChannel(kParent, {kRelated}, 1);
        AddChannel(kDerived, {kDerivedChild}, 1);
        AddChannel(kUnavailable, {}, 0);
        context.log = log.File();
    }

    // A site description expert "TEST" that lists the given channels, with
    // its log on and the time zone given (none when empty).
    std::shared_ptr<CKdScriptExpert> AddExpert(std::uint16_t autoLoad, const std::string& timeZone = "",
                                               const std::vector<std::uint16_t>& channels = {kFirst})
    {
        std::string site = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Site Id=\"TEST\" Programs=\"1\" "
                           "Announces=\"1\" Topicality=\"this week\" Debug=\"1\"><Title>Test</Title><Downloads><Page/></Downloads>";
        site += timeZone.empty() ? "<Parser/>" : "<Parser TimeZone=\"" + timeZone + "\"/>";
        site += "<Channels><Group>";
        for (const std::uint16_t channel : channels)
            site += "<Channel Id=\"" + std::to_string(channel) + "\"/>";
        site += "</Group></Channels></Site>\n";
        auto expert = std::make_shared<CKdScriptExpert>("test.kds", "", 1, 1, 0, 0);
        if (!expert->LoadModule(Utf8ToCp1251(folder.Write("test.kds", site).string())))
            ADD_FAILURE() << "the test site description does not load";
        expert->SetAutoLoad(autoLoad);
        kernel.GetExperts().push_back(expert);
        context.sitesFolder = Utf8ToCp1251(folder.Path().string()) + "/";
        return expert;
    }

    // Writes the lines (UTF-8, joined by line feeds) as a Windows-1251 file.
    std::filesystem::path Write(const std::string& name, const std::vector<std::string>& lines,
                                const char* lineEnd = "\n") const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + lineEnd;
        return folder.Write(name, W(text));
    }

    // A text listing: the format line, the empty line, then the lines.
    std::filesystem::path WriteListing(const char* format, const std::vector<std::string>& lines) const
    {
        std::vector<std::string> file{format, ""};
        file.insert(file.end(), lines.begin(), lines.end());
        return Write("listing.txt", file);
    }

    // What a reading gave: its result, the job's lists and the log.
    struct Outcome {
        bool read = false;
        int complete = -1;
        std::vector<std::string> items;
        std::vector<std::string> announcements;
        std::string log;
    };
    Outcome Collect(bool read, int complete = -1)
    {
        return {read, complete, Items(), Announcements(), log.Text()};
    }

    // Every programme of the job's list as "channel day start-finish title"
    // in local time, finish "-" when unknown, with "*" for an unverified
    // item, "c" for a copy and "x" for an excluded one.
    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        for (const auto& topic : results.Topics()) {
            std::string line = std::to_string(topic->GetChannel()) + " " + DayText(topic->GetDay()) + " " +
                               LocalText(topic->GetStart()) + "-" +
                               (topic->GetFinish() != 0 ? LocalText(topic->GetFinish()) : std::string("-")) + " " +
                               U(topic->GetTitle());
            if ((topic->GetFlags() & CKdTopic::kVerified) == 0)
                line += " *";
            if (topic->GetFlags() & CKdTopic::kCopied)
                line += " c";
            if (topic->GetFlags() & CKdTopic::kExcluded)
                line += " x";
            out.push_back(line);
        }
        return out;
    }

    // Every announcement as "channel start title: text", "c" for a copy.
    std::vector<std::string> Announcements()
    {
        std::vector<std::string> out;
        for (const auto& announcement : results.Announcements())
            out.push_back(std::to_string(announcement->GetChannel()) + " " + LocalText(announcement->GetTime()) +
                          " " + U(announcement->GetTitle()) + ": " + U(announcement->GetText()) +
                          (announcement->IsCopy() ? " c" : ""));
        return out;
    }

    // "dd.mm".
    static std::string DayText(std::time_t day)
    {
        std::tm fields{};
        gmtime_r(&day, &fields);
        char text[16];
        std::snprintf(text, sizeof text, "%02d.%02d", fields.tm_mday, fields.tm_mon + 1);
        return text;
    }

    // "dd.mm hh:mm" in the pinned zone.
    static std::string LocalText(std::time_t moment)
    {
        std::tm fields{};
        localtime_r(&moment, &fields);
        char text[32];
        std::snprintf(text, sizeof text, "%02d.%02d %02d:%02d", fields.tm_mday, fields.tm_mon + 1, fields.tm_hour,
                      fields.tm_min);
        return text;
    }

private:
    CKdLocale* AddEntry(std::uint16_t channel, std::uint8_t flags)
    {
        auto locale = std::make_unique<CKdLocale>(channel, "channel " + std::to_string(channel), 0, false,
                                                  static_cast<std::int32_t>(base.Locales().size()));
        locale->SetFlags(flags);
        CKdLocale* raw = locale.get();
        base.Locales().push_back(std::move(locale));
        return raw;
    }

    void AddChannel(std::uint16_t id, std::vector<std::uint16_t> children, std::uint32_t available)
    {
        kernel.GetChannels().push_back(
            std::make_unique<CKdChannel>(id, 1, "channel " + std::to_string(id), std::move(children), 0, available));
    }

    ScopedZone zone_;
    FixedClock clock_;

public:
    TempFolder folder;
    CKdBase base;
    CKdKernel kernel;
    ListingResults results;
    CapturedLog log;
    ListingContext context;
};

} // namespace kd::test
