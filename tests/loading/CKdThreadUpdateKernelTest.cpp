/*
 * Runs the kernel update as a job against a local server with four signed archives, then checks
 * that the window gets the new kernel, the log lines and the end code. The test thread pumps the
 * bridge until the end code arrives, and only then shuts down, joins and looks at the results.
 * Server, folders, key and clock are all set up before the job starts, because it reads them from
 * its own thread.
 */
#include "loading/CKdThreadUpdateKernel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/CKdKernel.h"
#include "loading/ModuleSignature.h"
#include "platform/jobs/ManualJobBridge.h"
#include "platform/text/Cp1251.h"
#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RecordingTarget : public kd::MessageTarget {
public:
    void HandleJobMessage(kd::JobMessage& message) override
    {
        // The kernel is taken out of the message, so the target owns it and it outlives the
        // message. A log line may come without a text and is then recorded as "<0>".
        if (message.message == kd::WM_THREAD_FINISHED)
            finished.push_back(message.code);
        else if (message.DataCode() == kd::ThreadDataCode::UpdatedKernel)
            kernel = message.payload.Take<CKdKernel>();
        else if (message.DataCode() == kd::ThreadDataCode::UpdaterLine)
            lines.push_back(message.payload.HasValue() ? kd::test::U(*message.payload.Get<std::string>()) : "<0>");
    }
    std::vector<std::int32_t> finished;
    std::unique_ptr<CKdKernel> kernel;
    std::vector<std::string> lines;
};

TEST(CKdThreadUpdateKernelTest, DeliversTheKernelThenReportsTheEnd)
{
    // Proxy variables in the environment could send the requests past the local server, so they
    // are removed before the job opens a connection.
    kd::test::ClearProxyVariables();
    // The archives below carry 1700000000, so by this clock they are 3600 seconds old, whatever
    // the real time is.
    const kd::test::FixedClock clock(1700003600);
    kd::test::TempFolder folder{"kadrum-update-job"};
    // The three folders named in the settings are created up front; the stamp and key files are
    // only named and do not exist yet.
    for (const char* sub : {"Cache", "Libs", "Sites"})
        fs::create_directories(folder.Path() / sub);
    // The archives are signed with this pair and the job gets its public half, so the signatures
    // match without a real key.
    const kd::test::TestKeyPair key;
    kd::test::UpdateServer server;
    server.PutSigned("ini_file.zip",
               kd::test::MakeZip({{"kadrum.ini", kd::test::W("[Kadrum IniFile]\nIniVersion=1\nAppVersion=3.0\n\n"
                                                             "[Zone]\nZNID=1\nTitle=Москва\n\n[End]\n")}}),
                     1700000000, key);
    server.PutSigned("images.zip", kd::test::MakeZip({{"images.dll", "LOGO"}}), 1700000000, key);
    server.PutSigned("loader.zip", kd::test::MakeZip({{"loader.dll", "LOADER"}}), 1700000000, key);
    server.PutSigned("sites.zip", kd::test::MakeZip({{"tvsite.kds", "<Site/>"}}), 1700000000, key);

    kd::LockFolder locks{folder.Path() / "locks"};
    kd::ManualJobBridge bridge;
    JobRunner runner;
    kd::ModelLock model;
    // The environment refers to the locks, bridge, runner and model lock above it, so they must
    // stay alive until the thread has been joined.
    JobEnvironment environment{bridge, runner, model, &locks};
    RecordingTarget target;
    const kd::TargetRegistration registration = bridge.Register(target);

    KernelUpdater::Settings settings;
    settings.serverRoot = server.Root();
    settings.cacheFolder = folder.Path() / "Cache";
    settings.libsFolder = folder.Path() / "Libs";
    settings.sitesFolder = folder.Path() / "Sites";
    settings.stampFile = folder.Path() / "Stamps.txt";
    settings.keyFile = folder.Path() / "user.key";
    settings.programVersion = "3.0";
    // The job starts from an empty kernel, so the one zone found at the end can only come from the
    // downloaded kadrum.ini.
    const auto job = std::make_shared<CKdThreadUpdateKernel>(environment, registration.Id(), ConnectionSettings{},
                                                             std::make_shared<CKdKernel>(), settings,
                                                             std::make_shared<ModuleSignature>(key.PublicKey()));
    ASSERT_TRUE(job->Start());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The loop must keep pumping, because the messages reach the target only that way. After 20
    // seconds it gives up, and the checks below report the failure.
    while (target.finished.empty() && std::chrono::steady_clock::now() < deadline) {
        bridge.WaitUntilQueued(1, 100ms);
        bridge.Pump();
    }
    // If the time ran out, the job may still be waiting in a send. Shutting the bridge first lets
    // it go, so the join can return.
    bridge.ShutDown();
    runner.JoinAll();

    ASSERT_EQ(target.finished, std::vector<std::int32_t>{0});
    ASSERT_TRUE(target.kernel);
    EXPECT_EQ(target.kernel->GetZones().size(), 1u);
    ASSERT_FALSE(target.lines.empty());
    // The last line speaks of the site descriptions, so the update got as far as that step and
    // logged nothing after it.
    EXPECT_EQ(target.lines.back(), "...описания сайтов обновлены успешно!");
}

} // namespace
