/*
 * Starts the local server on a temporary folder and talks to it over real HTTP, checking status,
 * body and headers. The fixture prepares the folder tree and a session with time limits; a test
 * then writes its files, starts a RunningServer on that folder and sends requests. Three kinds of
 * address are covered: files directly in downloads/3.0, the advices script, and the listings of an
 * optional demo site. What falls outside them is expected to answer 404.
 */
#include "tools/server/LocalMakerServer.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/http/HttpSession.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/tools/server/RunningServer.h"
#include "tools/database/DemoDatabaseSourceReader.h"
#include "tools/server/DemoListingSite.h"

namespace {

namespace fs = std::filesystem;
using kd::HttpResult;
using kd::HttpSession;
using kd::HttpSettings;
using kd::test::RunningServer;

// A fixed moment far in the past, so an answer carrying the current time instead of the file's
// would be noticed.
constexpr std::time_t kFileTime = 1234567890;

class LocalMakerServerTest : public ::testing::Test {
protected:
    // Proxy variables are cleared so that requests go straight to the loopback address. The sub
    // folder is made here because one of the refused paths names a folder instead of a file.
    void SetUp() override
    {
        kd::test::ClearProxyVariables();
        fs::create_directories(folder_.Path() / "downloads" / "3.0" / "sub");
    }

    // The limits of 5 seconds to connect and 20 to transfer turn a server that hangs into a failed
    // test instead of an endless one.
    static HttpSession Session()
    {
        HttpSettings settings;
        settings.connectTimeout = std::chrono::seconds(5);
        settings.transferTimeout = std::chrono::seconds(20);
        return HttpSession(settings);
    }

    kd::test::TempFolder folder_{"kadrum-server"};
};

TEST_F(LocalMakerServerTest, BindsTheLoopbackAddressOnly)
{
    RunningServer running(folder_.Path());

    const int port = running.Server().Port();
    EXPECT_GT(port, 0);
    EXPECT_EQ(running.Server().RootUrl(), "http://127.0.0.1:" + std::to_string(port) + "/");
}

TEST_F(LocalMakerServerTest, ServesAFileWithItsBytesAndModificationTime)
{
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 6 + 1 + 4 + 2 + 1 = 14 bytes. The zero, the CR LF and the 0xFF show that the body is sent
    // unchanged.
    const std::string bytes("kernel\0data\r\n\xFF", 14);
    const fs::path file = folder_.Write("downloads/3.0/kernel.dat", bytes);
    // Access and modification time, in this order. The microseconds are 0 because the HTTP date
    // carries whole seconds, so the comparison below can be exact.
    const timeval times[2] = {{kFileTime, 0}, {kFileTime, 0}};
    ASSERT_EQ(::utimes(file.c_str(), times), 0);
    RunningServer running(folder_.Path());
    HttpSession session = Session();

    const HttpResult result = session.Get(running.Url("downloads/3.0/kernel.dat"));

    ASSERT_TRUE(result.Done()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, bytes);
    ASSERT_TRUE(result.lastModified.has_value());
    EXPECT_EQ(*result.lastModified, kFileTime);
}

TEST_F(LocalMakerServerTest, AnswersNotFoundOutsideTheDownloadsFolder)
{
    // These files really exist, so a 404 for them means the path was refused, not that nothing was
    // there.
    folder_.Write("downloads/3.0/sub/inner.txt", "inner");
    folder_.Write("downloads/outside.txt", "outside");
    folder_.Write("secret.txt", "secret");
    folder_.Write("downloads/3.0/kernel.dat", "kernel");
    RunningServer running(folder_.Path());
    HttpSession session = Session();

    // The paths cover a file one folder too deep, a step up with two dots, files above the served
    // folder, the folder itself, a missing file, a subfolder and a bare file name. The 404 must
    // come with an empty body.
    for (const char* path : {"downloads/3.0/sub/inner.txt", "downloads/3.0/../outside.txt", "downloads/outside.txt",
                             "secret.txt", "downloads/3.0/", "downloads/3.0/missing.dat", "downloads/3.0/sub",
                             "kernel.dat"}) {
        const HttpResult result = session.Get(running.Url(path));
        ASSERT_TRUE(result.Done()) << path << ": " << result.error;
        EXPECT_EQ(result.status, 404) << path;
        EXPECT_TRUE(result.body.empty()) << path;
    }
    // The same session still reaches a served file.
    EXPECT_EQ(session.Get(running.Url("downloads/3.0/kernel.dat")).status, 200);
}

TEST_F(LocalMakerServerTest, AdvicesAnswerTheEmptyListThenTheFolderFile)
{
    RunningServer running(folder_.Path());
    HttpSession session = Session();
    const std::string url = running.Url("cgi-bin/advices.pl");

    // Posted before the advices file exists: the answer is then the bare heading with status 200,
    // not an error.
    const HttpResult empty = session.Post(url, "Content-Type: application/x-www-form-urlencoded\r\n", "id=1");
    fs::create_directories(folder_.Path() / "cgi-bin");
    // Written while the server is running, so the second answer shows that the file is looked up
    // at the time of the request and needs no restart.
    folder_.Write("cgi-bin/advices.txt", "\nKADRUM ADVICES 1.0\nfilm\n");
    const HttpResult filled = session.Post(url, "Content-Type: application/x-www-form-urlencoded\r\n", "id=1");
    const HttpResult asGet = session.Get(url);

    ASSERT_TRUE(empty.Done()) << empty.error;
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, "\nKADRUM ADVICES 1.0\n");
    ASSERT_TRUE(filled.Done()) << filled.error;
    EXPECT_EQ(filled.status, 200);
    EXPECT_EQ(filled.body, "\nKADRUM ADVICES 1.0\nfilm\n");
    // The script answers POST alone; a GET of the same address is not found, even with the file in
    // place.
    EXPECT_EQ(asGet.status, 404);
}

TEST_F(LocalMakerServerTest, ServesTheListingsOfItsDemoSite)
{
    // The zone is set before the clock, whose local noon depends on it. The site in turn is
    // declared before the server, which keeps a pointer to it and must be stopped first.
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::FixedClock clock(kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0));
    const DemoListingSite site(DemoDatabaseSourceReader::Parse("channel\t1\nshow\t0-6\t06:00\t1\tNews\n"),
                               {{1, "First"}});
    RunningServer running(folder_.Path(), &site);
    HttpSession session = Session();

    const HttpResult page = session.Get(running.Url("listings/xmltv/20240313/1.xml"));
    ASSERT_TRUE(page.Done()) << page.error;
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<title lang=\"ru\">News</title>"), std::string::npos);
    // One week after the clock's Wednesday lies outside the served week, and the site's refusal
    // reaches the client as a 404.
    EXPECT_EQ(session.Get(running.Url("listings/xmltv/20240320/1.xml")).status, 404);
    // A server started without a site refuses the very address that was answered above.
    RunningServer plain(folder_.Path());
    EXPECT_EQ(session.Get(plain.Url("listings/xmltv/20240313/1.xml")).status, 404);
}

} // namespace
