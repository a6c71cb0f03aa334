#include "platform/http/HttpSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <string>

#include "tests/platform/http/LoopbackServer.h"
#include "tests/platform/http/TlsTransport.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::Reply;
using test::SeenRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kPassword = "Pa55-w0rd-xyzzy";

class HttpSessionTest : public ::testing::Test {
protected:
    void SetUp() override { test::ClearProxyVariables(); }

    static HttpSettings Settings()
    {
        HttpSettings settings;
        settings.maxRedirects = 3;
        return settings;
    }
};

TEST_F(HttpSessionTest, GetSendsTheAgentTextAndTheHeaderLines)
{
    LoopbackServer server([](const SeenRequest&) { return Reply::Of(200, "body"); });
    HttpSession session(Settings());

    const HttpResult plain = session.Get(server.Url("/plain"));
    const HttpResult withHeaders =
        session.Get(server.Url("/pictures"), "Accept: */*\r\nAccept: image/gif\r\nUser-Agent: Other\r\n");

    EXPECT_TRUE(plain.Done());
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.body, "body");
    EXPECT_EQ(plain.bodySize, 4u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/plain");
    EXPECT_EQ(requests[0].Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)");
    EXPECT_THAT(requests[1].All("Accept"), ElementsAre("*/*", "image/gif"));
    EXPECT_THAT(requests[1].All("User-Agent"), ElementsAre("Other"));
}

TEST_F(HttpSessionTest, PostSendsTheBodyAsItStands)
{
    LoopbackServer server([](const SeenRequest& request) { return Reply::Of(200, "got " + request.body); });
    HttpSession session(Settings());
    const std::string body = "a=1&b=" + test::W("Ёлки") + std::string("\0\r\n", 3);

    const HttpResult result =
        session.Post(server.Url("/cgi-bin/advices.pl"), "Content-Type: application/octet-stream\r\n", body);

    EXPECT_TRUE(result.Done());
    EXPECT_EQ(result.body, "got " + body);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("User-Agent"), std::string(kAgentText));
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/octet-stream");
}

TEST_F(HttpSessionTest, ReportsStatusAndLastModifiedOfTheFinalAnswer)
{
    struct Case {
        int status;
        std::string lastModified; // empty: no header
        std::optional<std::time_t> expected;
    };
    const Case cases[] = {
        {200, "Tue, 14 Nov 2023 22:13:20 GMT", 1700000000},
        {404, "Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {200, "Sun Nov  6 08:49:37 1994", 784111777},
        {200, "not a date", std::nullopt},
        {500, "", std::nullopt},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const SeenRequest&) {
            Reply reply = Reply::Of(c.status, "x");
            if (!c.lastModified.empty())
                reply.headers.emplace_back("Last-Modified", c.lastModified);
            return reply;
        });
        HttpSession session(Settings());
        const HttpResult result = session.Get(server.Url("/file"));
        EXPECT_TRUE(result.Done()) << c.lastModified;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.lastModified, c.expected) << c.lastModified;
        EXPECT_THAT(result.error, IsEmpty());
    }
}

// /hop/N redirects to /hop/N-1; /hop/0 answers. Redirects carry a date the
// final answer has not.
Reply Hops(const SeenRequest& request)
{
    const int left = std::stoi(request.target.substr(5));
    if (left == 0)
        return Reply::Of(200, "arrived");
    return Reply::Of(
        302, "moved",
        {{"Location", "/hop/" + std::to_string(left - 1)}, {"Last-Modified", "Tue, 14 Nov 2023 22:13:20 GMT"}});
}

TEST_F(HttpSessionTest, FollowsRedirectsUpToTheAllowedCount)
{
    LoopbackServer server(Hops);
    HttpSession session(Settings());

    const HttpResult within = session.Get(server.Url("/hop/3"));
    EXPECT_TRUE(within.Done());
    EXPECT_EQ(within.status, 200);
    EXPECT_EQ(within.body, "arrived");
    EXPECT_EQ(within.lastModified, std::nullopt);

    const HttpResult beyond = session.Get(server.Url("/hop/4"));
    EXPECT_EQ(beyond.outcome, HttpOutcome::Failed);
    EXPECT_THAT(beyond.body, IsEmpty());
    EXPECT_THAT(beyond.error, Not(IsEmpty()));
    EXPECT_EQ(server.Requests().size(), 4u + 4u);
}

TEST_F(HttpSessionTest, RefusesEverySchemeButHttpAndHttps)
{
    // An ftp server that would be reached if the redirect were followed.
    const test::SilentListener ftp;
    LoopbackServer server([&](const SeenRequest& request) {
        if (request.target == "/to-file")
            return Reply::Of(302, "", {{"Location", "file:///etc/passwd"}});
        return Reply::Of(302, "", {{"Location", "ftp://127.0.0.1:" + std::to_string(ftp.Port()) + "/x"}});
    });
    HttpSettings settings = Settings();
    settings.transferTimeout = 5s; // a followed redirect would wait for the greeting
    HttpSession session(settings);
    const std::string urls[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x",
        "dict://127.0.0.1:" + std::to_string(server.Port()) + "/x",
        server.Url("/to-file"),
        server.Url("/to-ftp"),
    };
    for (const std::string& url : urls) {
        const HttpResult result = session.Get(url);
        EXPECT_EQ(result.outcome, HttpOutcome::Failed) << url;
        EXPECT_THAT(result.body, IsEmpty()) << url;
        EXPECT_THAT(result.error, Not(IsEmpty())) << url;
    }
    // Only the two redirecting requests reached the server.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(ftp.WasReached());
}

TEST_F(HttpSessionTest, AnHttpsRequestIsNeverRedirectedToPlainHttp)
{
    const test::TlsIdentity identity;
    std::string secureRoot;
    LoopbackServer plain([&](const SeenRequest& request) {
        if (request.target == "/up")
            return Reply::Of(302, "", {{"Location", secureRoot + "/arrived"}});
        return Reply::Of(200, "in the clear");
    });
    LoopbackServer secure(
        [&](const SeenRequest& request) {
            if (request.target == "/down")
                return Reply::Of(302, "", {{"Location", plain.Url("/exposed")}});
            if (request.target == "/along")
                return Reply::Of(302, "", {{"Location", "/arrived"}});
            return Reply::Of(200, "secure");
        },
        identity.Transport());
    secureRoot = secure.Url("");
    HttpSettings settings = Settings();
    settings.trustedCertificates = identity.CertificatePem();
    HttpSession session(settings);

    struct Case {
        std::string url;
        bool done;
    };
    const Case cases[] = {
        {secure.Url("/along"), true},
        {plain.Url("/up"), true},
        {secure.Url("/down"), false},
    };
    for (const Case& c : cases) {
        const HttpResult result = session.Get(c.url);
        EXPECT_EQ(result.Done(), c.done) << c.url << " " << result.error;
        EXPECT_EQ(result.body, c.done ? "secure" : "") << c.url;
    }
    for (const SeenRequest& request : plain.Requests())
        EXPECT_NE(request.target, "/exposed");
    // Without the test's certificate the server is not trusted.
    EXPECT_FALSE(HttpSession(Settings()).Get(secure.Url("/x")).Done());
}

TEST_F(HttpSessionTest, FailsAnAnswerBeyondTheSizeCap)
{
    const std::string big(1000, 'z');
    LoopbackServer server([&](const SeenRequest& request) {
        if (request.target == "/no-length")
            return Reply::Raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
        return Reply::Of(200, request.target == "/fits" ? big.substr(0, 100) : big);
    });
    HttpSettings settings = Settings();
    settings.maxBodyBytes = 100;
    HttpSession session(settings);

    EXPECT_TRUE(session.Get(server.Url("/fits")).Done());
    for (const char* path : {"/sized", "/no-length"}) {
        const HttpResult result = session.Get(server.Url(path));
        EXPECT_EQ(result.outcome, HttpOutcome::Failed) << path;
        EXPECT_THAT(result.error, HasSubstr("larger than 100 bytes")) << path;
        EXPECT_LE(result.body.size(), 100u);
    }
}

TEST_F(HttpSessionTest, FailsBrokenAnswers)
{
    LoopbackServer server([](const SeenRequest& request) {
        if (request.target == "/cut")
            return Reply::Cut(std::string(5000, 'c'), 1000);
        if (request.target == "/stall")
            return Reply::Stall(std::string(5000, 's'), 10);
        return Reply::Raw("no status line here\r\n\r\n");
    });
    HttpSettings settings = Settings();
    settings.stallTimeout = 1s;
    HttpSession session(settings);

    for (const char* path : {"/cut", "/garbage", "/stall"}) {
        const HttpResult result = session.Get(server.Url(path));
        EXPECT_EQ(result.outcome, HttpOutcome::Failed) << path;
        EXPECT_THAT(result.error, Not(IsEmpty())) << path;
        if (std::string_view(path) == "/stall") {
            EXPECT_EQ(result.error, "nothing arrived for 1 seconds");
        }
    }
}

TEST_F(HttpSessionTest, CancelFlagStopsBeforeAndDuringATransfer)
{
    LoopbackServer server([](const SeenRequest&) { return Reply::Stall(std::string(5000, 's'), 100); });
    std::atomic<bool> cancel{true};
    HttpSettings settings = Settings();
    settings.cancel = &cancel;
    HttpSession session(settings);

    EXPECT_EQ(session.Get(server.Url("/early")).outcome, HttpOutcome::Cancelled);
    EXPECT_THAT(server.Requests(), IsEmpty());

    cancel = false;
    auto running = std::async(std::launch::async, [&] { return session.Get(server.Url("/late")); });
    ASSERT_TRUE(server.WaitForStall(10s));
    cancel = true;
    // A hang guard, far above the second in which a stalled transfer notices.
    ASSERT_EQ(running.wait_for(20s), std::future_status::ready);
    const HttpResult result = running.get();
    EXPECT_EQ(result.outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(result.status, 200);
}

TEST_F(HttpSessionTest, StreamsTheFinalHeadThenTheBodyAndStopsOnRequest)
{
    LoopbackServer server([](const SeenRequest& request) {
        if (request.target == "/empty")
            return Reply::Of(204);
        return Reply::Of(200, std::string(100000, 'b'), {{"Last-Modified", "Tue, 14 Nov 2023 22:13:20 GMT"}});
    });
    HttpSession session(Settings());

    struct Recorder : HttpReceiver {
        bool stopAtHead = false;
        std::vector<long> heads;
        std::optional<std::time_t> time;
        std::string body;
        bool OnHead(long status, std::optional<std::time_t> lastModified) override
        {
            heads.push_back(status);
            time = lastModified;
            return !stopAtHead;
        }
        bool OnBody(std::string_view bytes) override
        {
            EXPECT_EQ(heads.size(), 1u);
            body.append(bytes);
            return true;
        }
    };

    Recorder full;
    EXPECT_TRUE(session.Get(server.Url("/big"), {}, full).Done());
    EXPECT_THAT(full.heads, ElementsAre(200));
    EXPECT_EQ(full.time, std::time_t{1700000000});
    EXPECT_EQ(full.body.size(), 100000u);

    Recorder empty;
    EXPECT_TRUE(session.Get(server.Url("/empty"), {}, empty).Done());
    EXPECT_THAT(empty.heads, ElementsAre(204));

    Recorder stopped;
    stopped.stopAtHead = true;
    const HttpResult result = session.Get(server.Url("/big"), {}, stopped);
    EXPECT_EQ(result.outcome, HttpOutcome::Stopped);
    EXPECT_THAT(stopped.body, IsEmpty());
    EXPECT_THAT(result.error, IsEmpty());
}

TEST_F(HttpSessionTest, NamedProxyGetsEveryRequestWithItsCredentials)
{
    // Asks for credentials first, as an authenticating proxy does.
    LoopbackServer proxy([](const SeenRequest& request) {
        if (request.Header("Proxy-Authorization").empty())
            return Reply::Of(407, "", {{"Proxy-Authenticate", "Basic realm=\"office\""}});
        return Reply::Of(200, "via proxy");
    });
    HttpSettings settings = Settings();
    settings.proxyEnabled = true;
    settings.proxyServer = "127.0.0.1";
    settings.proxyPort = proxy.Port();
    settings.proxyUser = "user";
    settings.proxyPassword = kPassword;
    // A bypass list from the environment must not apply to a named proxy.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    HttpSession session(settings);

    const std::string url = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/page";
    const HttpResult result = session.Get(url);
    ::unsetenv("no_proxy");

    EXPECT_TRUE(result.Done()) << result.error;
    EXPECT_EQ(result.body, "via proxy");
    const auto requests = proxy.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, url);
    // "user:Pa55-w0rd-xyzzy" in Base64.
    EXPECT_EQ(requests.back().Header("Proxy-Authorization"), "Basic dXNlcjpQYTU1LXcwcmQteHl6enk=");
}

TEST_F(HttpSessionTest, ProxyPasswordNeverAppearsInAnErrorText)
{
    LoopbackServer refusingProxy([](const SeenRequest&) {
        return Reply::Of(407, "", {{"Proxy-Authenticate", "Basic realm=\"office\""}});
    });
    HttpSettings settings = Settings();
    settings.proxyEnabled = true;
    settings.proxyServer = "127.0.0.1";
    settings.proxyUser = "user";
    settings.proxyPassword = kPassword;

    settings.proxyPort = test::UnusedPort();
    HttpSession unreachable(settings);
    settings.proxyPort = refusingProxy.Port();
    HttpSession refused(settings);

    const HttpResult results[] = {
        unreachable.Get("http://127.0.0.1:1/x"),
        // The password itself in the address must not come back either.
        unreachable.Get(std::string("http://127.0.0.1:1/") + kPassword),
        refused.Get("https://127.0.0.1:1/x"),
    };
    for (const HttpResult& result : results) {
        EXPECT_EQ(result.outcome, HttpOutcome::Failed);
        EXPECT_THAT(result.error, Not(IsEmpty()));
        EXPECT_THAT(result.error, Not(HasSubstr(kPassword)));
    }
}

} // namespace
} // namespace kd
