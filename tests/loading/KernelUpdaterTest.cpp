/*
 * Runs KernelUpdater against a loopback server with signed archives and checks the kernel it
 * delivers, the files it stages, the lines it posts and the requests it makes. An update goes
 * through the ini file, the logo library, the loader, the site descriptions and then the expert
 * modules that the ini step has not handled. A failure in one of the first four steps ends the job
 * without a kernel, while a failed expert module is only reported. The current kernel and its
 * shared experts stay as they were until ReplaceWith takes the delivered kernel over. The list of
 * stamps and the folders lie on disk, so they carry over from one run to the next within a test.
 */
#include "loading/KernelUpdater.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "loading/ModuleSignature.h"
#include "loading/StagedFileVerifier.h"
#include "platform/http/HttpSession.h"
#include "tests/loading/RecordingLineSink.h"
#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

namespace fs = std::filesystem;
using kd::test::MakeZip;
using kd::test::ReadText;
using kd::test::W;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The expected text of Updates.txt spells this time and the two seconds after it out in digits, so
// a change here has to be made there too.
constexpr std::time_t kServerTime = 1700000000;
// The clock of the tests: an hour after the server's files were made.
constexpr std::time_t kNow = kServerTime + 3600;
// How far ahead of the clock a stamp or a server date may lie before it is refused or cut back.
constexpr std::time_t kDay = 86400;

// Gives the value expected in the third column of Updates.txt. Bytes are added as unsigned, so
// those above 127 count as positive whatever the sign of char. "ORVELO" gives 79 + 82 + 86 + 69 +
// 76 + 79 = 471.
long SumOf(const std::string& bytes)
{
    long sum = 0;
    for (const unsigned char c : bytes)
        sum += c;
    return sum;
}

// Holds one entry of each kind that the update needs. Only Orvelo has an expert entry, so its
// module is fetched in the ini step and Kinorev's is left to the module step at the end. The
// default version equals programVersion in Settings, which keeps the versions page out of the
// ordinary runs.
std::string IniText(const std::string& appVersion = "3.0")
{
    return W("[Kadrum IniFile]\nIniVersion=12\nAppVersion=" + appVersion +
             "\n\n[Zone]\nZNID=1\nTitle=Москва\n\n"
             "[Category]\nCTID=1\nTitle=Кино\nFullTitle=Фильмы\nInclude=фильм\n\n"
             "[Channel]\nCHID=10\nTitle=Первый канал\nZone=1\n\n"
             "[Expert]\nTitle=Orvelo\nRating=7\nFile=orvelo.zip\nConnection=Normal/Normal/Normal\n\n"
             "[End]\n");
}

class KernelUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Proxy settings in the environment of the machine could lead the requests away from the
        // loopback server.
        kd::test::ClearProxyVariables();
        for (const fs::path& folder : {cache_, libs_, sites_})
            fs::create_directories(folder);
        // Both start without module times, so whatever the server has counts as newer. The ratings
        // differ from the 7 in IniText, which makes an update visible.
        orvelo_ = std::make_shared<CKdBinaryExpert>("orvelo.dll", "", 5, 1, 1, 0x92);
        kinorev_ = std::make_shared<CKdBinaryExpert>("Kinorev.dll", "", 3, 1, 1, 0x92);
        current_.GetExperts() = {orvelo_, kinorev_};

        server_.PutSigned("ini_file.zip", MakeZip({{"kadrum.ini", IniText()}}), kServerTime, key_);
        server_.PutSigned("images.zip", MakeZip({{"images.dll", "LOGO"}}), kServerTime, key_);
        server_.PutSigned("loader.zip", MakeZip({{"loader.dll", "LOADER"}}), kServerTime, key_);
        server_.PutSigned("sites.zip", MakeZip({{"tvsite.kds", "<Site/>"}}), kServerTime, key_);
        // The modules are one and two seconds later than the other archives, so a time recorded
        // for the wrong expert shows up in the tests.
        server_.PutSigned("orvelo.zip", MakeZip({{"orvelo.dll", "ORVELO"}}), kServerTime + 1, key_);
        server_.PutSigned("kinorev.zip", MakeZip({{"kinorev.dll", "KINOREV"}}), kServerTime + 2, key_);
    }

    KernelUpdater::Settings Settings() const
    {
        KernelUpdater::Settings settings;
        settings.serverRoot = server_.Root();
        settings.cacheFolder = cache_;
        settings.libsFolder = libs_;
        settings.sitesFolder = sites_;
        settings.stampFile = temp_.Path() / "Stamps.txt";
        settings.keyFile = keyFile_;
        settings.programVersion = "3.0";
        settings.builtInVersionsPage = "<html>built in</html>";
        return settings;
    }

    // Session and updater are new for each call, and the kernel is taken before the updater goes
    // away. After a failed run delivered_ is null, also when an earlier run had filled it. Nothing
    // is handed over here: a test that wants the experts changed calls ReplaceWith itself.
    kd::ThreadResult Run(std::atomic<bool>* cancel = nullptr)
    {
        kd::HttpSettings httpSettings;
        httpSettings.cancel = cancel;
        kd::HttpSession session(httpSettings);
        KernelUpdater updater(session, Settings(), current_, sink_, signature_);
        const kd::ThreadResult result = updater.Run();
        delivered_ = updater.TakeKernel();
        return result;
    }

    bool Posted(const std::string& utf8) const { return sink_.Has(utf8); }

    // Declared first, so the time is fixed before the other members are built and until they are
    // gone.
    const kd::test::FixedClock clock_{kNow};
    kd::test::TempFolder temp_{"kadrum-update"};
    const fs::path cache_ = temp_.Path() / "Cache";
    const fs::path libs_ = temp_.Path() / "Libs";
    const fs::path sites_ = temp_.Path() / "Sites";
    const fs::path keyFile_ = temp_.Path() / "user.key";
    // Must stand before signature_, which is built from its public key: members are initialized in
    // the order of their declaration.
    kd::test::TestKeyPair key_;
    ModuleSignature signature_{key_.PublicKey()};
    kd::test::UpdateServer server_;
    CKdKernel current_;
    // The same objects that current_ holds, kept here so that a test can see whether the job
    // touched them.
    std::shared_ptr<CKdExpert> orvelo_;
    std::shared_ptr<CKdExpert> kinorev_;
    kd::test::RecordingLineSink sink_;
    std::unique_ptr<CKdKernel> delivered_;
};

TEST_F(KernelUpdaterTest, FullUpdateDeliversANewKernelAndStagesModules)
{
    ASSERT_EQ(Run(), kd::ThreadResult::Done);
    ASSERT_TRUE(delivered_);

    EXPECT_EQ(delivered_->GetZones().size(), 1u);
    EXPECT_EQ(delivered_->GetChannels().size(), 1u);
    // One category comes from the ini text; the other is the undefined one that the reader adds.
    EXPECT_EQ(delivered_->GetCategories().size(), 2u);
    const CKdKernel::ArchiveTimes times = delivered_->GetArchiveTimes();
    EXPECT_EQ(times.ini, kServerTime);
    EXPECT_EQ(times.logo, kServerTime);
    EXPECT_EQ(times.loader, kServerTime);
    EXPECT_EQ(times.site, kServerTime);
    // The current kernel is left as it was.
    EXPECT_EQ(current_.GetArchiveTimes().ini, 0);

    // The experts are the current kernel's objects, updated at the hand-over.
    ASSERT_EQ(delivered_->GetExperts().size(), 2u);
    EXPECT_EQ(delivered_->GetExperts()[0], orvelo_);
    // Only this call writes the waiting ratings and module times into the shared experts, so the
    // checks on orvelo_ and kinorev_ have to come after it.
    ASSERT_TRUE(current_.ReplaceWith(*delivered_));
    EXPECT_EQ(current_.GetExperts()[0], orvelo_);
    EXPECT_EQ(orvelo_->GetRating(), 7);
    EXPECT_EQ(orvelo_->GetServerModuleTime(), kServerTime + 1);
    EXPECT_EQ(kinorev_->GetServerModuleTime(), kServerTime + 2);

    // Modules and site descriptions are staged under the extension .new beside the files in use,
    // while the logo module is unpacked into the cache under its own name. Updates.txt lists the
    // staged modules in the order they came, each with its server time and the sum of its bytes.
    EXPECT_EQ(ReadText(libs_ / "loader.new"), "LOADER");
    EXPECT_EQ(ReadText(libs_ / "orvelo.new"), "ORVELO");
    EXPECT_EQ(ReadText(libs_ / "kinorev.new"), "KINOREV");
    // The ini step fetched the module of its expert entry first.
    EXPECT_EQ(ReadText(libs_ / "Updates.txt"), "orvelo.new\t1700000001\t" + std::to_string(SumOf("ORVELO")) +
                                                   "\nloader.new\t1700000000\t" + std::to_string(SumOf("LOADER")) +
                                                   "\nkinorev.new\t1700000002\t" + std::to_string(SumOf("KINOREV")) +
                                                   "\n");
    EXPECT_EQ(ReadText(sites_ / "tvsite.new"), "<Site/>");
    EXPECT_EQ(ReadText(cache_ / "images.dll"), "LOGO");
    // A separate verifier that is given nothing but the key file accepts the staged files, so what
    // the updater noted about them can be checked without the updater.
    const StagedFileVerifier verifier(keyFile_);
    for (const fs::path& file : {libs_ / "loader.new", libs_ / "orvelo.new", sites_ / "tvsite.new", cache_ / "images.dll"})
        EXPECT_TRUE(verifier.Verify(file)) << file;

    // Nothing of the downloads stays in the cache but the logo module.
    std::vector<std::string> cached;
    for (const auto& entry : fs::directory_iterator(cache_))
        cached.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. After sorting, "Verified.txt" comes first because
    // capitals sort before small letters.
    std::sort(cached.begin(), cached.end());
    EXPECT_THAT(cached, ElementsAre("Verified.txt", "images.dll"));

    // The count is 2 experts taken over, plus 1, plus 1 entry in the ini file. Only one module is
    // checked at the end, Kinorev's, because the ini step has dealt with Orvelo's.
    EXPECT_THAT(sink_.Lines(),
                ElementsAre("Соединяемся с 127.0.0.1:" + std::to_string(server_.Server().Port()) + "/...",
                            "NUM_ENRTIES=4", "Загружаем модуль ORVELO...", "<0>", "Загружаем библиотеку логотипов...",
                            "...библиотека обновлена успешно!", "Загружаем модуль загрузки...",
                            "...модуль обновлён успешно!", "Загружаем описания сайтов...",
                            "...описания сайтов обновлены успешно!", "Проверяем модуль ...", "<0>"));
}

TEST_F(KernelUpdaterTest, SharedExpertsWaitUnchangedForTheHandOver)
{
    orvelo_->SetComment("old");
    ASSERT_EQ(Run(), kd::ThreadResult::Done);
    ASSERT_TRUE(delivered_);
    // Other threads read these objects while the job runs.
    EXPECT_EQ(orvelo_->GetRating(), 5);
    EXPECT_EQ(orvelo_->GetComment(), "old");
    EXPECT_EQ(orvelo_->GetServerModuleTime(), 0);
    EXPECT_EQ(kinorev_->GetServerModuleTime(), 0);
    // RatingOf and ModuleTimeOf look at the updates waiting in the delivered kernel: the object
    // still says 5 while RatingOf says 7.
    EXPECT_EQ(delivered_->RatingOf(*orvelo_), 7);
    EXPECT_EQ(delivered_->ModuleTimeOf(*kinorev_), kServerTime + 2);
    // One update for each expert: Orvelo's comes from its ini entry, Kinorev's from the module
    // step.
    EXPECT_EQ(delivered_->GetExpertUpdates().size(), 2u);
}

TEST_F(KernelUpdaterTest, NothingNewerGoesThroughEveryStep)
{
    current_.SetArchiveTimes({kServerTime, kServerTime, kServerTime, kServerTime});
    // One expert has the time of its installed module, the other the time of a module fetched
    // earlier. Either is enough for the server's file not to count as newer.
    orvelo_->SetModuleTime(kServerTime + 1);
    kinorev_->SetServerModuleTime(kServerTime + 2);
    ASSERT_EQ(Run(), kd::ThreadResult::Done);
    ASSERT_TRUE(delivered_);
    // The replacement keeps the current records.
    EXPECT_TRUE(delivered_->GetZones().empty());
    EXPECT_TRUE(delivered_->GetChannels().empty());
    EXPECT_THAT(sink_.Lines(),
                ElementsAre(::testing::StartsWith("Соединяемся с 127.0.0.1:"), "Ядро в обновлении не нуждается!",
                            "Загружаем библиотеку логотипов...", "...библиотека в обновлении не нуждается!",
                            "Загружаем модуль загрузки...", "...модуль в обновлении не нуждается!",
                            "Загружаем описания сайтов...", "...описания сайтов в обновлении не нуждаются!",
                            "Проверяем модуль ...", "...модуль в обновлении не нуждается!", "<0>",
                            "Проверяем модуль ...", "...модуль в обновлении не нуждается!", "<0>"));
    // With the ini file not read, no expert has been handled, and so the lines above show two
    // module checks. None of them leaves a file behind.
    EXPECT_TRUE(fs::is_empty(cache_));
    EXPECT_FALSE(fs::exists(libs_ / "Updates.txt"));
    // No signature is fetched for what is not installed.
    EXPECT_THAT(server_.Asked(), Not(Contains(::testing::EndsWith(".sig"))));
}

TEST_F(KernelUpdaterTest, FailedStepsStopTheChainWithTheirTexts)
{
    const kd::test::TestKeyPair strangerKey;
    // lastAsked is the last request the server saw, which proves that the later steps did not run.
    // notUnpacked is a path relative to the cache folder, so files staged elsewhere are reached
    // through "..".
    struct Case {
        const char* what;
        std::function<void(kd::test::UpdateServer&)> arrange;
        std::string failureText;
        std::string lastAsked;
        // True for the two archives that pass the signature but cannot be unpacked as expected.
        // Archives that fail the signature or arrive cut are removed, and so is the ini archive
        // whose text turns out to be broken.
        bool archiveStays;
        std::string notUnpacked = "images.dll";
    };
    const Case cases[] = {
        {"two files in images.zip",
         [&](auto& server) { server.PutSigned("images.zip", MakeZip({{"images.dll", "A"}, {"x.txt", "B"}}), kServerTime, key_); },
         "...во время обновления библиотеки произошла ошибка!", "images.zip.sig", true},
        {"a module entry without an extension",
         [&](auto& server) { server.PutSigned("loader.zip", MakeZip({{"loader", "A"}}), kServerTime, key_); },
         "...во время обновления модуля произошла ошибка!", "loader.zip.sig", true, "../Libs/loader.new"},
        {"a signature by another key",
         [&](auto& server) { server.PutSigned("loader.zip", MakeZip({{"loader.dll", "EVIL"}}), kServerTime, strangerKey); },
         "...во время обновления модуля произошла ошибка!", "loader.zip.sig", false, "../Libs/loader.new"},
        {"no signature",
         [&](auto& server) { server.Remove("images.zip.sig"); },
         "...во время обновления библиотеки произошла ошибка!", "images.zip.sig", false},
        {"the server stops mid-transfer",
         [&](auto& server) { server.Cut("images.zip", 10); },
         "...невозможно загрузить библиотеку!", "images.zip", false},
        {"sites.zip missing",
         [&](auto& server) { server.Remove("sites.zip"); },
         "...невозможно загрузить описания сайтов!", "sites.zip", false, "../Sites/tvsite.new"},
        {"a broken ini file",
         [&](auto& server) { server.PutSigned("ini_file.zip", MakeZip({{"kadrum.ini", "\n[Kadrum IniFile]\n"}}), kServerTime, key_); },
         "Во время обновления ядра произошла ошибка!", "ini_file.zip.sig", false},
        {"an unsigned ini file",
         [&](auto& server) { server.Remove("ini_file.zip.sig"); },
         "Во время обновления ядра произошла ошибка!", "ini_file.zip.sig", false, "kadrum.ini"},
        {"an unsigned sites.zip holding a library",
         [&](auto& server) { server.Put("sites.zip", MakeZip({{"orvelo.kds", "\x7f" "ELF code"}}), kServerTime); },
         "...во время обновления описания сайтов произошла ошибка!", "sites.zip.sig", false, "../Sites/orvelo.new"},
        {"ini_file.zip missing",
         [&](auto& server) { server.Remove("ini_file.zip"); },
         "...произошла ошибка!", "ini_file.zip", false},
    };
    for (const Case& c : cases) {
        // Files left by the case before would spoil the checks on what exists, so each case starts
        // with empty folders and, below, without recorded stamps.
        for (const fs::path& folder : {cache_, libs_, sites_}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        fs::remove(Settings().stampFile);
        kd::test::UpdateServer server;
        for (const std::string name : {"ini_file.zip", "sites.zip"})
            server.PutSigned(name, MakeZip({{name == "sites.zip" ? "tvsite.kds" : "kadrum.ini",
                                             name == "sites.zip" ? "<Site/>" : IniText()}}), kServerTime, key_);
        // Replaces the last three letters of the archive name: "images.zip" holds "images.dll".
        // kinorev.zip is not needed, as each case fails before the module step.
        for (const std::string name : {"images.zip", "loader.zip", "orvelo.zip"})
            server.PutSigned(name, MakeZip({{name.substr(0, name.size() - 3) + "dll", "CODE"}}), kServerTime, key_);
        // Comes after the good archives are in place, so that it can replace or remove one of them
        // and leave the rest in order.
        c.arrange(server);

        kd::test::RecordingLineSink sink;
        kd::HttpSession session{kd::HttpSettings{}};
        KernelUpdater::Settings settings = Settings();
        settings.serverRoot = server.Root();
        KernelUpdater updater(session, settings, current_, sink, signature_);
        EXPECT_EQ(updater.Run(), kd::ThreadResult::Failed) << c.what;
        EXPECT_FALSE(updater.TakeKernel()) << c.what;
        ASSERT_FALSE(sink.Lines().empty()) << c.what;
        EXPECT_EQ(sink.Lines().back(), c.failureText) << c.what;
        EXPECT_EQ(server.Asked().back(), c.lastAsked) << c.what;
        // Yields the archive name in both forms: "images.zip.sig" becomes "images.zip", and for a
        // name without ".sig" find returns npos, so substr keeps all of it.
        const std::string failed = c.lastAsked.substr(0, c.lastAsked.find(".sig"));
        EXPECT_EQ(fs::exists(cache_ / failed), c.archiveStays) << c.what;
        // The signature file is gone in each case, also where the archive itself stays.
        EXPECT_FALSE(fs::exists(cache_ / (failed + ".sig"))) << c.what;
        EXPECT_FALSE(fs::exists(cache_ / c.notUnpacked)) << c.what;
        EXPECT_FALSE(fs::exists(cache_ / "kadrum.ini")) << c.what;
    }
}

TEST_F(KernelUpdaterTest, OnlyANewerStampOrTheSameArchiveIsInstalledAgain)
{
    ASSERT_EQ(Run(), kd::ThreadResult::Done); // every archive installed at kServerTime
    // From now on only the recognition module is newer by its date.
    current_.SetArchiveTimes({kServerTime, kServerTime, kServerTime, kServerTime});
    orvelo_->SetModuleTime(kServerTime + 1);
    kinorev_->SetServerModuleTime(kServerTime + 2);

    // Built like the archive in SetUp. The case of the installed archive relies on MakeZip giving
    // the same bytes for the same contents.
    const std::string installed = MakeZip({{"loader.dll", "LOADER"}});
    struct Case {
        const char* what;
        std::string archive;
        // The time that is signed along with the archive, apart from the date the server reports.
        // A stamp must be above the recorded one, or equal to it with the same archive, and at
        // most a day ahead of the clock: kNow + kDay passes, one second more does not. After that
        // case the first version is refused, though it was accepted again earlier.
        std::int64_t stamp;
        std::string signedName;
        bool accepted;
    };
    // In this order: each accepted archive raises the stamp installed.
    const Case cases[] = {
        {"an older version replayed", MakeZip({{"loader.dll", "OLD"}}), kServerTime - 100, "loader.zip", false},
        {"another archive of the same stamp", MakeZip({{"loader.dll", "OTHER"}}), kServerTime, "loader.zip", false},
        {"a newer one signed for another name", MakeZip({{"loader.dll", "ORVELO"}}), kServerTime + 5, "orvelo.zip", false},
        {"stamped more than a day ahead", MakeZip({{"loader.dll", "FUTURE"}}), kNow + kDay + 1, "loader.zip", false},
        {"the installed archive again", installed, kServerTime, "loader.zip", true},
        {"a newer version", MakeZip({{"loader.dll", "NEW"}}), kServerTime + 10, "loader.zip", true},
        {"stamped a day ahead", MakeZip({{"loader.dll", "TOMORROW"}}), kNow + kDay, "loader.zip", true},
        {"the first version again", installed, kServerTime, "loader.zip", false},
    };
    // Grows with each case, so the server's date is later than the kernel's time and the archive
    // is downloaded. Whether it is installed then depends on the stamp and the signature alone.
    std::time_t date = kServerTime;
    for (const Case& c : cases) {
        // Clears the staged module of the case before, so that loader.new can only come from this
        // run. The list of stamps lies outside this folder and has to survive.
        fs::remove_all(libs_);
        fs::create_directories(libs_);
        server_.Put("loader.zip", c.archive, ++date);
        // The signature covers the name, the bytes and the stamp. Signing for "orvelo.zip" and
        // serving the result for loader.zip is therefore refused, although the key is right.
        server_.Put("loader.zip.sig", key_.SignArchive(c.signedName, c.archive, c.stamp), date);
        sink_.Clear();
        EXPECT_EQ(Run(), c.accepted ? kd::ThreadResult::Done : kd::ThreadResult::Failed) << c.what;
        EXPECT_EQ(Posted("...модуль обновлён успешно!"), c.accepted) << c.what;
        EXPECT_EQ(Posted("...во время обновления модуля произошла ошибка!"), !c.accepted) << c.what;
        EXPECT_EQ(fs::exists(libs_ / "loader.new"), c.accepted) << c.what;
        EXPECT_FALSE(fs::exists(cache_ / "loader.zip")) << c.what;
    }
}

TEST_F(KernelUpdaterTest, WithNoStampOnRecordAStampOlderThanTheKernelsTimeIsRefused)
{
    // The kernel installed everything 100 s ago; the list of stamps is gone
    // (a new user key, or spoiled by someone who can write the folder).
    constexpr std::time_t installed = kNow - 100;
    const std::map<std::string, std::string> archives = {
        {"ini_file.zip", MakeZip({{"kadrum.ini", IniText()}})},
        {"images.zip", MakeZip({{"images.dll", "LOGO"}})},
        {"loader.zip", MakeZip({{"loader.dll", "LOADER"}})},
        {"sites.zip", MakeZip({{"tvsite.kds", "<Site/>"}})},
        {"orvelo.zip", MakeZip({{"orvelo.dll", "ORVELO"}})},
        {"kinorev.zip", MakeZip({{"kinorev.dll", "KINOREV"}})},
    };
    // staged names files of the steps that ran before the refusal, notStaged those of the refused
    // step or of later ones. The old orvelo.zip still ends with Done, because an expert module
    // does not stop the chain.
    struct Case {
        const char* old; // the archive signed a year ago, if any
        bool done;
        std::vector<fs::path> staged;
        std::vector<fs::path> notStaged;
    };
    const Case cases[] = {
        {nullptr, true, {cache_ / "images.dll", libs_ / "loader.new", sites_ / "tvsite.new", libs_ / "orvelo.new"}, {}},
        {"ini_file.zip", false, {}, {cache_ / "images.dll", libs_ / "orvelo.new"}},
        {"images.zip", false, {}, {cache_ / "images.dll", libs_ / "loader.new"}},
        {"loader.zip", false, {cache_ / "images.dll"}, {libs_ / "loader.new"}},
        {"sites.zip", false, {libs_ / "loader.new"}, {sites_ / "tvsite.new"}},
        {"orvelo.zip", true, {sites_ / "tvsite.new", libs_ / "kinorev.new"}, {libs_ / "orvelo.new"}},
    };
    for (const Case& c : cases) {
        // The null pointer of the first case must not be made into a std::string.
        const std::string what = c.old != nullptr ? c.old : "nothing old";
        for (const fs::path& folder : {cache_, libs_, sites_}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        fs::remove(Settings().stampFile);
        // With the list of stamps gone, these times are the lower bound that remains. A stamp
        // equal to them passes, as the first case shows; one from a year earlier does not.
        current_.SetArchiveTimes({installed, installed, installed, installed});
        orvelo_->SetModuleTime(installed);
        kinorev_->SetModuleTime(installed);
        for (const auto& [name, bytes] : archives) {
            // Served as newer than what the kernel has, each signed as of
            // the kernel's time but the old one.
            const bool old = c.old != nullptr && name == c.old;
            // The date kNow is 100 seconds later than what the kernel has, so each archive is
            // offered as newer, the old one too. Only the signed stamp tells them apart.
            server_.PutSigned(name, bytes, kNow, key_, old ? kNow - 365 * kDay : installed);
        }
        EXPECT_EQ(Run(), c.done ? kd::ThreadResult::Done : kd::ThreadResult::Failed) << what;
        for (const fs::path& file : c.staged)
            EXPECT_TRUE(fs::exists(file)) << what << ": " << file;
        for (const fs::path& file : c.notStaged)
            EXPECT_FALSE(fs::exists(file)) << what << ": " << file;
    }
}

TEST_F(KernelUpdaterTest, AServerDateFarAheadCountsAsADayAhead)
{
    // The date lies 400 days ahead while the signed stamp is an ordinary one, so the archive is
    // accepted. Recording the date as it is would make later archives look old until then; the
    // kernel gets kNow + kDay instead.
    server_.PutSigned("loader.zip", MakeZip({{"loader.dll", "LOADER"}}), kNow + 400 * kDay, key_, kServerTime);
    ASSERT_EQ(Run(), kd::ThreadResult::Done);
    EXPECT_EQ(delivered_->GetArchiveTimes().loader, kNow + kDay);
    EXPECT_EQ(delivered_->GetArchiveTimes().logo, kServerTime);
}

TEST_F(KernelUpdaterTest, RefusedExpertModuleOnlyReportsItsFailure)
{
    // The two modules fail in different ways: Kinorev's is signed by a foreign key, while Orvelo's
    // has a good signature but an entry without an extension, which cannot be staged.
    server_.PutSigned("kinorev.zip", MakeZip({{"kinorev.dll", "EVIL"}}), kServerTime + 2, kd::test::TestKeyPair());
    server_.PutSigned("orvelo.zip", MakeZip({{"orvelo", "X"}}), kServerTime + 1, key_);
    ASSERT_EQ(Run(), kd::ThreadResult::Done);
    // The ini entry of the unstageable module fails, and so does its second try.
    const std::vector<std::string> lines = sink_.Lines();
    EXPECT_THAT(lines, ::testing::IsSupersetOf({"Загружаем модуль ORVELO...", "...произошла ошибка!"}));
    // One of the two is Kinorev's and the other Orvelo's second try. The first try, in the ini
    // step, posts the shorter text checked above.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "...во время обновления модуля произошла ошибка!"), 2);
    ASSERT_TRUE(current_.ReplaceWith(*delivered_));
    // The times stay at 0 after the hand-over, so a failed module is not taken for one that has
    // been fetched.
    EXPECT_EQ(orvelo_->GetServerModuleTime(), 0);
    EXPECT_EQ(kinorev_->GetServerModuleTime(), 0);
    EXPECT_FALSE(fs::exists(libs_ / "kinorev.new"));
    EXPECT_FALSE(fs::exists(libs_ / "orvelo.new"));
    EXPECT_FALSE(fs::exists(cache_ / "kinorev.zip"));
    // Unlike a loader.zip that cannot be staged, the archive of an expert module does not stay in
    // the cache.
    EXPECT_FALSE(fs::exists(cache_ / "orvelo.zip"));
}

TEST_F(KernelUpdaterTest, CancellationEndsTheJobWithoutAKernel)
{
    std::atomic<bool> cancel{false};
    // The server's handler refers to this text and to the flag, so both are declared before the
    // server and outlive it.
    const std::string ini = MakeZip({{"kadrum.ini", IniText()}});
    kd::test::LoopbackServer server([&](const kd::test::SeenRequest& request) {
        if (request.target.ends_with("ini_file.zip"))
            return kd::test::Reply::Of(200, ini, {{"Last-Modified", kd::test::HttpDate(kServerTime)}});
        if (request.target.ends_with("ini_file.zip.sig"))
            return kd::test::Reply::Of(200, key_.SignArchive("ini_file.zip", ini, kServerTime));
        // The module download of the ini step stalls until the job is cancelled.
        cancel = true;
        // The flag is already set when this reply begins, so the job meets the cancellation inside
        // a transfer rather than between two steps.
        return kd::test::Reply::Stall(std::string(100000, 'x'), 10);
    });
    kd::HttpSettings httpSettings;
    httpSettings.cancel = &cancel;
    kd::HttpSession session(httpSettings);
    KernelUpdater::Settings settings = Settings();
    settings.serverRoot = server.Url("/");
    KernelUpdater updater(session, settings, current_, sink_, signature_);
    EXPECT_EQ(updater.Run(), kd::ThreadResult::Cancelled);
    EXPECT_FALSE(updater.TakeKernel());
    // Cancelling removes the partly loaded module and the unpacked ini file as well.
    EXPECT_FALSE(fs::exists(cache_ / "orvelo.zip"));
    EXPECT_FALSE(fs::exists(cache_ / "kadrum.ini"));
    EXPECT_EQ(current_.GetExperts().size(), 2u);
}

TEST_F(KernelUpdaterTest, NewerProgramVersionFetchesTheVersionsPage)
{
    const kd::test::TestKeyPair strangerKey;
    const std::string news = "<html>news</html>\r\n";
    // What the server has under versions.htm: a good page, none, one without a signature, one
    // signed by a foreign key, or one signed for another file name.
    enum class Page { Signed, Missing, Unsigned, ForeignKey, OtherName };
    struct Case {
        const char* appVersion;
        const char* announced;
        Page page;
        // The text expected in the cache. Without a value nothing may be announced and no page
        // written. That holds when the version in the ini file was announced before, equals the
        // program's 3.0 or is lower, like 2.9.
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"3.1", "", Page::Signed, news},
        {"3.1", "", Page::Missing, "<html>built in</html>"},
        // Pages the maker did not sign for this name are never shown.
        {"3.1", "", Page::Unsigned, "<html>built in</html>"},
        {"3.1", "", Page::ForeignKey, "<html>built in</html>"},
        {"3.1", "", Page::OtherName, "<html>built in</html>"},
        {"3.1", "3.1", Page::Signed, std::nullopt}, // already announced
        {"3.0", "", Page::Signed, std::nullopt},    // the program's own version
        {"2.9", "", Page::Signed, std::nullopt},
    };
    for (const Case& c : cases) {
        fs::remove(cache_ / "versions.htm");
        server_.Put("ini_file.zip", MakeZip({{"kadrum.ini", IniText(c.appVersion)}}), kServerTime);
        // Drops the signature of the case before; otherwise the unsigned page would be found with
        // a good one, since the page text is the same.
        server_.Remove("versions.htm.sig");
        switch (c.page) {
        case Page::Signed: server_.PutSigned("versions.htm", news, kServerTime, key_); break;
        case Page::Missing: server_.Remove("versions.htm"); break;
        case Page::Unsigned: server_.Put("versions.htm", news, kServerTime); break;
        case Page::ForeignKey: server_.PutSigned("versions.htm", news, kServerTime, strangerKey); break;
        case Page::OtherName:
            server_.Put("versions.htm", news, kServerTime);
            // Right key and right bytes, but signed for "loader.zip": the name is part of what is
            // checked.
            server_.Put("versions.htm.sig", key_.SignArchive("loader.zip", news, kServerTime), kServerTime);
            break;
        }
        kd::test::RecordingLineSink sink;
        kd::HttpSession session{kd::HttpSettings{}};
        KernelUpdater::Settings settings = Settings();
        settings.announcedVersion = c.announced;
        KernelUpdater updater(session, settings, current_, sink, signature_);
        // The result tells only whether the versions could be read, so it is true also when the
        // page is missing or refused and the built-in one takes its place.
        ASSERT_TRUE(updater.CheckAppVersion(std::string("1"), std::string(c.appVersion))) << c.appVersion;
        // The announcement and the page go together: the line is posted in just those cases where
        // versions.htm is written.
        EXPECT_EQ(sink.Has(std::string("APP_VERSION=") + c.appVersion), c.shown.has_value()) << c.appVersion;
        EXPECT_EQ(fs::exists(cache_ / "versions.htm"), c.shown.has_value()) << c.appVersion;
        if (c.shown) {
            EXPECT_EQ(ReadText(cache_ / "versions.htm"), *c.shown);
        }
        EXPECT_FALSE(fs::exists(cache_ / "versions.htm.sig"));
    }
    // Without a page of its own the program shows none but the signed one.
    server_.Put("versions.htm", news, kServerTime);
    server_.Remove("versions.htm.sig");
    KernelUpdater::Settings settings = Settings();
    settings.builtInVersionsPage.reset();
    {
        kd::HttpSession session{kd::HttpSettings{}};
        KernelUpdater updater(session, settings, current_, sink_, signature_);
        // With neither a signed page nor a built-in one the call still succeeds, but writes no
        // file.
        ASSERT_TRUE(updater.CheckAppVersion(std::string("1"), std::string("3.1")));
        EXPECT_FALSE(fs::exists(cache_ / "versions.htm"));
    }
    kd::HttpSession session{kd::HttpSettings{}};
    KernelUpdater updater(session, Settings(), current_, sink_, signature_);
    // Both values are required, and the program version has to be two numbers around a point, so
    // "3" fails like a missing one.
    EXPECT_FALSE(updater.CheckAppVersion(std::nullopt, std::string("3.1")));
    EXPECT_FALSE(updater.CheckAppVersion(std::string("1"), std::nullopt));
    EXPECT_FALSE(updater.CheckAppVersion(std::string("1"), std::string("3")));
}

} // namespace
