/*
 * Runs DownloadFile against a loopback HTTP server whose handler scripts the answers, and compares
 * the returned 0 or 1, the file on disk and the stored time passed by reference. The fixture
 * supplies a temporary folder, one output path and sessions that share a redirect limit. Cases
 * reuse that path, so a test that checks whether a file exists first clears what the previous case
 * left. Cancellation is the exception to the return codes: it is expected to throw.
 */
#include "loading/DownloadFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "platform/jobs/CKdException.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using kd::test::HttpDate;
using kd::test::LoopbackServer;
using kd::test::ReadText;
using kd::test::Reply;
using kd::test::SeenRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Several header lines in one string, each ended by CRLF. The text mode test checks that they
// reach the server as separate fields.
const std::string kArchiveHeaders = "Accept: binary/*\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)\r\n";
const std::string kTextHeaders = "Accept: text/*\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)\r\n";

constexpr std::time_t kStored = 1700000000; // Tue, 14 Nov 2023 22:13:20 GMT

class DownloadFileTest : public ::testing::Test {
protected:
    // Proxy settings inherited from the environment could divert requests meant for the loopback
    // server.
    void SetUp() override { kd::test::ClearProxyVariables(); }

    // The session gets only a pointer to the flag, so the flag has to outlive it; a test can then
    // change the flag while a transfer runs. The limit of three redirects is what separates /hop/3
    // from /hop/4 below.
    kd::HttpSession Session(std::atomic<bool>* cancel = nullptr) const
    {
        kd::HttpSettings settings;
        settings.maxRedirects = 3;
        settings.cancel = cancel;
        return kd::HttpSession(settings);
    }

    // The dates are UTC whatever the local zone.
    const kd::test::ScopedZone zone_{"MSK-3"};
    kd::test::TempFolder temp_{"kadrum-download"};
    // Built from temp_, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path output_ = temp_.Path() / "ini_file.zip";
};

// A result of 1 does not mean that a file was written. A date equal to or older than the stored
// one also gives 1 but leaves the disk alone, while a status of 400 or more gives 0 and keeps the
// stored time even when the answer carries a later date.
TEST_F(DownloadFileTest, StatusAndLastModifiedDecideWhetherTheFileIsWritten)
{
    struct Case {
        const char* what;
        int status;
        std::optional<std::time_t> lastModified;
        std::uint32_t flags;
        int result;
        bool written;
        std::time_t storedAfter;
    };
    // One second apart, on either side of the point where a date starts to count. The 2000 date is
    // older than kStored, yet the file is written and the stored time kept, just as with no date;
    // kStored - 1 instead suppresses the write.
    const std::time_t lastOf2000 = 978307199;  // 2000-12-31 23:59:59 UTC
    const std::time_t firstOf2001 = 978307200; // 2001-01-01 00:00:00 UTC
    // With flags of 0 no file is written, but the status and date are still evaluated: kStored + 5
    // becomes the new stored time.
    const Case cases[] = {
        {"no date", 200, std::nullopt, kTransferBinary, 1, true, kStored},
        {"status 399", 399, std::nullopt, kTransferBinary, 1, true, kStored},
        {"status 400", 400, std::nullopt, kTransferBinary, 0, false, kStored},
        {"status 404", 404, kStored + 10, kTransferBinary, 0, false, kStored},
        {"same date", 200, kStored, kTransferBinary, 1, false, kStored},
        {"older date", 200, kStored - 1, kTransferText, 1, false, kStored},
        {"a second later", 200, kStored + 1, kTransferBinary, 1, true, kStored + 1},
        {"dated in 2000", 200, lastOf2000, kTransferBinary, 1, true, kStored},
        {"no mode", 200, kStored + 5, 0, 1, false, kStored + 5},
        {"no mode, status 500", 500, std::nullopt, 0, 0, false, kStored},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const SeenRequest&) {
            Reply reply = Reply::Of(c.status, "PK\x03\x04 archive");
            if (c.lastModified)
                reply.headers.emplace_back("Last-Modified", HttpDate(*c.lastModified));
            return reply;
        });
        kd::HttpSession session = Session();
        // Read and updated by the call, so it restarts from kStored for each case; otherwise the
        // date accepted in "a second later" would shift the comparisons after it.
        std::time_t stored = kStored;
        EXPECT_EQ(DownloadFile(session, server.Url("/downloads/3.0/ini_file.zip"), output_, c.flags, kArchiveHeaders,
                               stored, false),
                  c.result)
            << c.what;
        EXPECT_EQ(std::filesystem::exists(output_), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(ReadText(output_), "PK\x03\x04 archive") << c.what;
        }
        EXPECT_EQ(stored, c.storedAfter) << c.what;
        std::filesystem::remove(output_);
    }

    // A date of 2001 counts even against a stored time of 0.
    LoopbackServer server([&](const SeenRequest&) {
        return Reply::Of(200, "x", {{"Last-Modified", HttpDate(firstOf2001)}});
    });
    kd::HttpSession session = Session();
    std::time_t stored = 0;
    EXPECT_EQ(DownloadFile(session, server.Url("/f"), output_, kTransferBinary, kArchiveHeaders, stored, false), 1);
    EXPECT_EQ(stored, firstOf2001);
}

TEST_F(DownloadFileTest, TextModeWritesLinesAndBinaryModeTheBytes)
{
    // The length is given because the text holds a NUL, at which construction from a plain literal
    // would stop.
    const std::string body("one\r\ntwo\n\nthree\0\rfour", 21);
    LoopbackServer server([&](const SeenRequest&) { return Reply::Of(200, body); });
    kd::HttpSession session = Session();
    std::time_t stored = 0;
    struct Case {
        std::uint32_t flags;
        std::string expected;
    };
    // Text mode turns CRLF into LF and ends the last line with LF, but keeps the blank line, the
    // NUL and the lone CR. One character is lost and one gained, so the expected text is again 21
    // long. With both flags set, text mode wins.
    const Case cases[] = {
        {kTransferText, std::string("one\ntwo\n\nthree\0\rfour\n", 21)},
        {kTransferText | kTransferBinary, std::string("one\ntwo\n\nthree\0\rfour\n", 21)},
        {kTransferBinary, body},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(DownloadFile(session, server.Url("/page"), output_, c.flags, kTextHeaders, stored, false), 1);
        EXPECT_EQ(ReadText(output_), c.expected) << c.flags;
    }
    const auto requests = server.Requests();
    // Stops the test before requests[0] would index an empty list.
    ASSERT_FALSE(requests.empty());
    // Exactly one Accept value may arrive, so a default one sent beside the caller's would fail
    // here.
    EXPECT_THAT(requests[0].All("Accept"), ElementsAre("text/*"));
    EXPECT_EQ(requests[0].Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)");
}

TEST_F(DownloadFileTest, PageEndIsRequiredOnlyWhenAskedAndOnlyInTextMode)
{
    LoopbackServer server([](const SeenRequest& request) {
        // The complete page closes its tags in capitals and has no line end after them, and must
        // still be recognised.
        if (request.target == "/complete")
            return Reply::Of(200, "<HTML><BODY>\r\nfilm\r\n</BODY></HTML>");
        return Reply::Of(200, "<html><body>\r\nfilm\r\n");
    });
    kd::HttpSession session = Session();
    std::time_t stored = 0;
    struct Case {
        const char* path;
        std::uint32_t flags;
        bool required;
        int result;
    };
    // The same unfinished page fails only in the second case; dropping the requirement or
    // switching to binary mode accepts it.
    const Case cases[] = {
        {"/complete", kTransferText, true, 1},
        {"/cut-short", kTransferText, true, 0},
        {"/cut-short", kTransferText, false, 1},
        {"/cut-short", kTransferBinary, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadFile(session, server.Url(c.path), output_, c.flags, kTextHeaders, stored, c.required),
                  c.result)
            << c.path << " " << c.flags;
        // A page refused for its missing end must not stay on disk, although the server answered
        // 200.
        EXPECT_EQ(std::filesystem::exists(output_), c.result == 1) << c.path;
        std::filesystem::remove(output_);
    }
}

TEST_F(DownloadFileTest, FailedDownloadsLeaveNoFile)
{
    LoopbackServer server([](const SeenRequest& request) {
        if (request.target == "/empty")
            return Reply::Of(200);
        if (request.target == "/cut")
            return Reply::Cut(std::string(20000, 'c'), 5000);
        if (request.target == "/to-file")
            return Reply::Of(302, "", {{"Location", "file:///etc/passwd"}});
        if (request.target.starts_with("/hop/")) {
            // "/hop/" is five characters long, so the rest is the number of redirects left. /hop/3
            // goes through 2 and 1 to 0, which falls through to the 1000-byte body: three
            // redirects, just within the limit. /hop/4 needs a fourth.
            const int left = std::stoi(request.target.substr(5));
            if (left > 0)
                return Reply::Of(302, "", {{"Location", "/hop/" + std::to_string(left - 1)}});
        }
        return Reply::Of(200, std::string(1000, 'b'));
    });
    kd::HttpSession session = Session();
    struct Case {
        std::string url;
        std::uint32_t flags;
        // Largest accepted body in bytes, inclusive: the 1000 bytes of /big pass with 1000 and
        // fail with 999.
        std::uint64_t cap;
        int result;
    };
    // The file scheme is tried both as the starting address and as a redirect target. The ftp
    // address uses the test server's own port, so a closed port cannot explain its 0.
    const Case cases[] = {
        {server.Url("/empty"), kTransferBinary, kDownloadSizeCap, 0},
        {server.Url("/empty"), kTransferText, kDownloadSizeCap, 0},
        {server.Url("/cut"), kTransferBinary, kDownloadSizeCap, 0},
        {server.Url("/cut"), kTransferText, kDownloadSizeCap, 0},
        {server.Url("/big"), kTransferBinary, 999, 0},
        {server.Url("/big"), kTransferBinary, 1000, 1},
        {server.Url("/hop/3"), kTransferBinary, kDownloadSizeCap, 1},
        {server.Url("/hop/4"), kTransferBinary, kDownloadSizeCap, 0},
        {server.Url("/to-file"), kTransferText, kDownloadSizeCap, 0},
        {"file:///etc/passwd", kTransferText, kDownloadSizeCap, 0},
        {"ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x", kTransferBinary, kDownloadSizeCap, 0},
    };
    for (const Case& c : cases) {
        // Cleared before the call, so a file from an earlier successful case cannot be taken for
        // one left by a failure.
        std::filesystem::remove(output_);
        std::time_t stored = 0;
        EXPECT_EQ(DownloadFile(session, c.url, output_, c.flags, kArchiveHeaders, stored, false, c.cap), c.result)
            << c.url;
        if (c.result == 1) {
            EXPECT_EQ(ReadText(output_), std::string(1000, 'b')) << c.url;
        } else {
            EXPECT_FALSE(std::filesystem::exists(output_)) << c.url;
        }
    }

    std::time_t stored = 0;
    // The parent folder does not exist and the download is expected to fail rather than create it.
    EXPECT_EQ(DownloadFile(session, server.Url("/big"), temp_.Path() / "missing" / "file", kTransferBinary,
                           kArchiveHeaders, stored, false),
              0);
}

TEST_F(DownloadFileTest, ALinkPlantedAtTheOutputIsReplacedNotFollowed)
{
    LoopbackServer server([](const SeenRequest& request) {
        return request.target == "/cut" ? Reply::Cut(std::string(2000, 'c'), 500) : Reply::Of(200, "body");
    });
    kd::HttpSession session = Session();
    const std::filesystem::path victim = temp_.Write("victim.txt", "keep");
    for (const char* path : {"/whole", "/cut"}) {
        // Removes the entry itself, not a link's target, and create_symlink would throw if
        // something were still there.
        std::filesystem::remove(output_);
        std::filesystem::create_symlink(victim, output_);
        std::time_t stored = 0;
        const int result = DownloadFile(session, server.Url(path), output_, kTransferBinary, kArchiveHeaders, stored, false);
        EXPECT_EQ(result, std::string_view(path) == "/whole" ? 1 : 0) << path;
        // Writing through the link would have changed this text.
        EXPECT_EQ(ReadText(victim), "keep") << path;
        // exists() follows links, so the entry itself is checked separately. After /whole it must
        // be a regular file; after /cut nothing may remain.
        EXPECT_FALSE(std::filesystem::is_symlink(output_)) << path;
        EXPECT_EQ(std::filesystem::exists(output_), result == 1) << path;
        if (result == 1) {
            EXPECT_EQ(ReadText(output_), "body");
        }
    }
}

TEST_F(DownloadFileTest, CancellationRemovesThePartialFileAndThrows)
{
    LoopbackServer server([](const SeenRequest&) { return Reply::Stall(std::string(50000, 's'), 20000); });
    std::atomic<bool> cancel{true};
    kd::HttpSession session = Session(&cancel);
    std::time_t stored = 0;

    // The flag is already set, so the call must throw before a request reaches the server.
    EXPECT_THROW(DownloadFile(session, server.Url("/early"), output_, kTransferBinary, kArchiveHeaders, stored, false),
                 kd::CKdException);
    EXPECT_THAT(server.Requests(), IsEmpty());

    // The early call sent nothing, so the server's total must be 1 after the first pass and 2
    // after the second.
    std::size_t pass = 0;
    for (const std::uint32_t flags : {kTransferBinary, kTransferText}) {
        // Must be cleared before the worker starts, or the second pass would end like the early
        // call, without a request.
        cancel = false;
        // The async policy forces a separate thread; a deferred call would not start until get(),
        // and the wait for the stall would be in vain.
        auto running = std::async(std::launch::async, [&] {
            return DownloadFile(session, server.Url("/late"), output_, flags, kArchiveHeaders, stored, false);
        });
        ASSERT_TRUE(server.WaitForStall(10s));
        // Set only once the server reports the stall, so the cancellation hits a transfer in
        // progress.
        cancel = true;
        // A hang guard, far above the second in which a stalled transfer notices.
        ASSERT_EQ(running.wait_for(20s), std::future_status::ready);
        // get() rethrows in this thread what the worker threw.
        EXPECT_THROW(running.get(), kd::CKdException);
        EXPECT_FALSE(std::filesystem::exists(output_));
        // Each pass was cancelled while its answer was arriving.
        EXPECT_EQ(server.Requests().size(), ++pass) << flags;
        // Covers the whole folder, so a partial file under another name would be noticed too.
        EXPECT_TRUE(std::filesystem::is_empty(temp_.Path())) << flags;
    }
}

} // namespace
