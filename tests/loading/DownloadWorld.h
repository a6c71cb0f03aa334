/*
 * Runs passes of the programme job against a loopback site and lets a test read what came of them.
 * The job's requests reach Answer, which makes the pages; its messages wait in bridge until Cycle
 * pumps them into window, which merges programmes into base and records the rest. The flag
 * requested ties the sides together: RunPass sets it, the job reads it through a callback, and the
 * window clears it when the job reports its end. A test calls AddSite, takes a job from MakeJob
 * and hands it to RunPass, or to Cycle after setting the flag itself.
 */
#pragma once
// The world of the download jobs' tests: the incoming world's database and
// kernel in a program folder with the stand-in recognition module bound by
// the kernel, a site "SITE" whose listing pages (XMLTV of one channel, text
// pages of another) and recommendations a loopback server serves, the jobs'
// environment with a manual bridge, and a window that merges what the
// programme job delivers as the document does and keeps the rest.

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/AdvicesDelivery.h"
#include "core/CKdAdviser.h"
#include "core/CKdUpdate.h"
#include "core/ProgramsDelivery.h"
#include "core/ReviewsDelivery.h"
#include "loading/ThreadDataPayloads.h"
#include "loading/CKdLoaded.h"
#include "core/StartTimeCorrections.h"
#include "loading/CKdThreadLoadPrograms.h"
#include "platform/jobs/ManualJobBridge.h"
#include "platform/text/StringOps.h"
#include "tests/loading/IncomingTestSupport.h"
#include "tests/platform/http/LoopbackServer.h"

namespace kd::test {

inline constexpr std::uint32_t kSiteExpert = PackExpert("SITE");
inline constexpr std::uint32_t kAdviser = 7;

// The window of the tests: what the job delivers is merged into the
// database as the document does it; the rest is recorded.
class MergingWindow : public MessageTarget {
public:
    MergingWindow(CKdBase& base, std::atomic<bool>& requested) : base_(base), requested_(requested) {}

    // Finish and protocol messages are told by their message number and return early; the others
    // are told by DataCode, and a code with no case is dropped.
    void HandleJobMessage(JobMessage& message) override
    {
        if (message.message == WM_THREAD_FINISHED) {
            finished.push_back(message.code);
            // From here on the job's callback answers false, so a later cycle does not see the old
            // request.
            requested_ = false;
            return;
        }
        if (message.message == WM_PROTOCOL_LINE) {
            if (const auto* line = message.payload.Get<ProtocolLine>())
                protocolLines.push_back(U(line->text));
            return;
        }
        switch (message.DataCode()) {
        case ThreadDataCode::StatusText:
            // The text <0> marks a status without a payload, which keeps it apart from an empty
            // text.
            statuses.push_back(message.payload.HasValue() ? U(*message.payload.Get<std::string>()) : "<0>");
            break;
        case ThreadDataCode::DownloadResult:
            results.push_back(message.value);
            break;
        case ThreadDataCode::ProgramsDelivery: {
            // Take moves the delivery out of the message. It lives to the end of this case, since
            // the marking below still reads its records after the merge.
            const auto delivery = message.payload.Take<ProgramsDelivery>();
            std::vector<std::unique_ptr<CKdUpdate>> updates;
            std::vector<CKdUnit*> touched;
            base_.MergeLoaded(*delivery, updates, touched, nullptr, nullptr);
            // A file that does not cover its period goes through the merge with the others but
            // marks nothing as delivered.
            for (const auto& record : *delivery->loadedFiles)
                if (record->IsPeriodCovered())
                    base_.MarkDelivered(record->GetExpertId(), record->GetPeriodStart(), record->GetPeriodEnd(),
                                        record->GetChannels());
            ++deliveries;
            break;
        }
        case ThreadDataCode::StartTimeCorrections: {
            CKdTopic* tracked = nullptr;
            base_.ShiftByHour(*message.payload.Get<StartTimeCorrections>(), tracked, nullptr);
            ++corrections;
            break;
        }
        case ThreadDataCode::AdvicesDelivery:
            // A newer delivery replaces the older one, while reviews pile up in order.
            advices = message.payload.Take<AdvicesDelivery>();
            break;
        case ThreadDataCode::ReviewsDelivery:
            reviews.push_back(message.payload.Take<ReviewsDelivery>());
            break;
        default:
            break;
        }
    }

    int deliveries = 0;
    int corrections = 0;
    std::vector<std::int32_t> results;
    std::vector<std::int32_t> finished;
    std::vector<std::string> statuses;
    std::vector<std::string> protocolLines;
    std::unique_ptr<AdvicesDelivery> advices;
    std::vector<std::unique_ptr<ReviewsDelivery>> reviews;

private:
    CKdBase& base_;
    std::atomic<bool>& requested_;
};

class DownloadWorld : public IncomingWorld {
public:
    // The programmes of a page: every 90 minutes from 06:00.
    static constexpr int kProgrammesPerDay = 10;

    DownloadWorld()
        : server([this](const SeenRequest& request) { return Answer(request); }), locks(folder.Path() / "locks"),
          window(base, requested), registration(bridge.Register(window))
    {
        ClearProxyVariables();
        // The failure is added rather than asserted, since GoogleTest's fatal assertions cannot be
        // used in a constructor.
        if (!kernel.LoadLoaderLibrary(folders.libs))
            ADD_FAILURE() << "the recognition module does not bind";
        auto adviser = std::make_unique<CKdAdviser>(kAdviser, "a", "", "", "t", "d");
        adviser->SetAutoLoad(1);
        kernel.GetAdvisers().push_back(std::move(adviser));
    }

    // The site: XMLTV of kFirst, text pages of kShifted, seven days from the
    // Monday of the current week.
    std::shared_ptr<CKdScriptExpert> AddSite()
    {
        // The description needs the server's own address, so it is put together at run time.
        // Answer expects the plain {date} as 20240311 after /x/, and the formatted one as
        // 11-03-2024 after /t/.
        const std::string root = server.Url("");
        const std::string site =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Site Id=\"SITE\" Programs=\"1\" Announces=\"0\" "
            "Topicality=\"this week\" Debug=\"0\"><Title>Site</Title><Downloads Days=\"7\">"
            "<Listing Url=\"" + root + "/x/{date}/{channel}.xml\" Channels=\"101\"/>"
            "<Listing Url=\"" + root + "/t/{date:%d-%m-%Y}/{id}.txt\" Channels=\"106\"/></Downloads>"
            "<Parser TimeZone=\"MSK\"><Channel Pattern=\"^Канал: (.+)$\"/><Day Pattern=\"^(\\d{1,2})\\.(\\d{1,2})\\b\"/>"
            "<Programme Pattern=\"^(\\d{1,2}):(\\d\\d)\\s+(.+)$\"/></Parser><Channels><Group>"
            "<Channel Id=\"101\" Code=\"first one\">channel 101</Channel><Channel Id=\"106\">channel 106</Channel>"
            "</Group></Channels></Site>\n";
        auto expert = std::make_shared<CKdScriptExpert>("site.kds", "", 1, 1, 0, 0);
        if (!expert->LoadModule(Utf8ToCp1251(WriteIn(folders.sites, "site.kds", site).string())))
            ADD_FAILURE() << "the site description does not load";
        kernel.GetExperts().push_back(expert);
        return expert;
    }

    std::shared_ptr<CKdThreadLoadPrograms> MakeJob(std::string serverRoot = {})
    {
        CKdThreadLoadPrograms::Settings settings;
        settings.folders = folders;
        settings.serverRoot = std::move(serverRoot);
        settings.idleWait = std::chrono::milliseconds(10);
        settings.busyWait = std::chrono::milliseconds(10);
        // The empty deleters make these shared pointers borrow the kernel and base that the world
        // owns. The callback reads the world's flag too, so a job must not be run after its world
        // is gone.
        return std::make_shared<CKdThreadLoadPrograms>(
            environment, registration.Id(), ConnectionSettings{},
            std::shared_ptr<const CKdKernel>(&kernel, [](const CKdKernel*) {}),
            std::shared_ptr<const CKdBase>(&base, [](const CKdBase*) {}), 0, std::move(settings),
            [this] { return requested.load(); });
    }

    // A whole download pass on the calling thread: cycles until the job
    // reports its end.
    void RunPass(CKdThreadLoadPrograms& job)
    {
        requested = true;
        // Counting from the ends already seen lets one world run several passes: with one end
        // recorded, the loop stops at two. Ten cycles are the limit, so a job that never reports
        // its end fails the check below instead of hanging the test.
        const std::size_t ends = window.finished.size();
        for (int cycle = 0; cycle < 10 && window.finished.size() == ends; ++cycle)
            Cycle(job);
        EXPECT_EQ(window.finished.size(), ends + 1) << "the pass did not end";
    }
    // One cycle, and the messages it posted.
    void Cycle(CKdThreadLoadPrograms& job)
    {
        job.RunCycle();
        // Pumped before RunPass looks at finished again; otherwise it would run a cycle too many.
        bridge.Pump();
    }

    // The listing pages of the site's paths; the recommendations answer;
    // the files a test put.
    Reply Answer(const SeenRequest& request)
    {
        const std::lock_guard lock(mutex);
        if (request.target == "/cgi-bin/advices.pl")
            return Reply::Of(advicesStatus, advicesAnswer);
        if (const auto file = files.find(request.target); file != files.end())
            return Reply::Of(200, file->second);
        if (const auto special = replies.find(request.target); special != replies.end()) {
            // Copied first, because the erase destroys the entry; the next request for this path
            // falls through to the page.
            Reply reply = special->second;
            replies.erase(special);
            return reply;
        }
        std::tm date{};
        // substr throws when it starts past the end, so a target shorter than three characters
        // gives an empty rest instead.
        std::string rest = request.target.substr(std::min<std::size_t>(3, request.target.size()));
        // strptime stops after the date: /x/20240311/101.xml gives 11 March 2024, and the channel
        // in the path plays no part.
        const bool xml = request.target.starts_with("/x/") && strptime(rest.c_str(), "%Y%m%d", &date) != nullptr;
        const bool text = request.target.starts_with("/t/") && strptime(rest.c_str(), "%d-%m-%Y", &date) != nullptr;
        if (!xml && !text)
            return Reply::Of(404);
        // The hours are still zero, so this is midnight UTC, which TextPage turns back into the
        // same date with gmtime_r.
        const std::time_t day = timegm(&date);
        return Reply::Of(200, xml ? Xmltv(day) : TextPage(day));
    }

    static std::string Title(int i) { return i == 3 ? "Х/ф \"Солярис\" (СССР, 1972)" : "Передача " + std::to_string(i); }

    static std::string Xmltv(std::time_t day)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><channel id=\"f\"><display-name>channel "
                           "101</display-name></channel>\n";
        for (int i = 0; i < kProgrammesPerDay; ++i) {
            // The last start, number 9, is 810 minutes after 06:00, which is 19:30, so a page
            // stays within its day. The fields are local time but the offset below is a fixed
            // +0300, so the stamps hold when the process runs in a zone three hours ahead of UTC.
            const std::time_t start = At(day, 6, 90 * i);
            std::tm fields{};
            localtime_r(&start, &fields);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S +0300", &fields);
            text += std::string("<programme start=\"") + stamp + "\" channel=\"f\"><title>" + Title(i) +
                    "</title></programme>\n";
        }
        return text + "</tv>\n";
    }

    static std::string TextPage(std::time_t day)
    {
        std::tm date{};
        gmtime_r(&day, &date);
        // tm_mon counts from 0, so March is 2 and is written as 03. The weekday word is the same
        // for every date; the day pattern in AddSite needs just the two numbers before it.
        std::string text = "Канал: channel 106\n" + kd::Format("%02d.%02d понедельник\n", date.tm_mday, date.tm_mon + 1);
        for (int i = 0; i < kProgrammesPerDay; ++i) {
            const int minutes = 6 * 60 + 90 * i;
            text += kd::Format("%02d:%02d ", (minutes / 60) % 24, minutes % 60) + Title(i) + "\n";
        }
        return text;
    }

    // The listing requests the server saw.
    std::vector<std::string> ListingRequests() const
    {
        std::vector<std::string> targets;
        // Targets that got a 404 or a reply put by the test are listed too.
        for (const SeenRequest& request : server.Requests())
            if (request.target != "/cgi-bin/advices.pl")
                targets.push_back(request.target);
        return targets;
    }

    // "channel dd.mm" of every channel-day that holds programmes, with
    // their number.
    std::map<std::string, int> StoredDays() const
    {
        std::map<std::string, int> days;
        for (const auto& topic : base.Topics())
            ++days[std::to_string(topic->GetChannel()) + " " + DayText(topic->GetDay())];
        return days;
    }

    // Answer reads the two maps and the recommendations' answer and status under this lock, so a
    // test that changes them while requests may come has to hold it.
    std::mutex mutex;
    std::map<std::string, Reply> replies; // answered once instead of the page
    std::map<std::string, std::string> files;
    std::string advicesAnswer = "\nKADRUM ADVICES 1.0\n";
    int advicesStatus = 200;
    // Declared after what Answer reads, so that the server is built later and destroyed earlier
    // than the data its handler uses.
    LoopbackServer server;
    LockFolder locks;
    ManualJobBridge bridge;
    JobRunner runner;
    ModelLock model;
    JobEnvironment environment{bridge, runner, model, &locks};
    std::atomic<bool> requested{false};
    MergingWindow window;
    // Declared last, so it is destroyed first, while the window and the bridge it was made from
    // still exist.
    TargetRegistration registration;
};

} // namespace kd::test
