/*
 * Runs an expert built from a site description against the test recognition module and compares
 * three things: what reached the module, the result and the log text. The fixture writes the
 * description, loads the expert and the module and fills a job, which the tests adjust before a
 * run. The module keeps a single record of its last call, read through the hooks, so a test must
 * look at it before the next call overwrites it.
 */
#include "core/CKdScriptExpert.h"

#include <gtest/gtest.h>

#include "ExpertTestSupport.h"
#include "core/LogFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

using kd::test::W;

namespace {

// A fixed moment, so that log line starts and the time of the last run can be compared exactly.
constexpr std::time_t kNow = 1700000000;

const char* const kSite =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Site Id=\"SITE\" Programs=\"1\" Announces=\"1\" Topicality=\"this week\" Debug=\"1\">"
    "<Title>Site</Title><Downloads/><Channels><Group><Channel Id=\"21\"/><Channel Id=\"22\"/></Group>"
    "</Channels></Site>";

class ScriptExpertModuleTest : public ::testing::Test {
protected:
    ScriptExpertModuleTest() : expert("tv.kds", "", 1, 1, 1, 0x92), matrix(2, 0)
    {
        const auto path = folder.Write("tv.kds", kSite);
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // load is recorded and the test goes on.
        EXPECT_TRUE(expert.LoadModule(kd::Utf8ToCp1251(path.string())));
        EXPECT_TRUE(recogniser.Load(TEST_EXPERT_MODULE));
        job.recognitionModule = &recogniser;
        job.channels = {21};
        job.dayCount = 2;
        // The module reads one status byte for each channel and day: 1 channel times 2 days makes
        // the matrix's 2 bytes. More channels or days in the job need a larger matrix.
        job.statusMatrix = &matrix;
        job.incomingFolder = kd::test::ModelFolder(folder.Path());
        job.logFolder = kd::test::ModelFolder(folder.Path());
    }

    std::string Log() const { return kd::test::ReadText(folder.Path() / "tv.log"); }

    // Declared first and so destroyed last: the folder outlasts the expert that works in it.
    kd::test::TempFolder folder;
    kd::test::FixedClock clock{kNow};
    CKdScriptExpert expert;
    kd::ModuleLibrary recogniser;
    std::vector<std::uint8_t> matrix;
    ProgramsJob job;
};

} // namespace

TEST_F(ScriptExpertModuleTest, DownloadsThroughTheRecognitionModule)
{
    const kd::test::ModuleHooks hooks(TEST_EXPERT_MODULE);
    ASSERT_TRUE(hooks.IsReady());
    LoadedFileList files;
    ASSERT_EQ(expert.LoadPrograms(job, files), KD_RESULT_SUCCESS);
    EXPECT_EQ(hooks.Last().hasSite, 1);
    EXPECT_STREQ(hooks.Last().siteRoot, "Site");
    EXPECT_EQ(hooks.Last().hasLog, 1);
    ASSERT_NE(files.Head(), nullptr);
    // The Id "SITE" as a number, first letter in the highest byte: 0x53, 0x49, 0x54, 0x45. The
    // module leaves this field zero, so the expert must set it, and on each node of the list.
    EXPECT_EQ(files.Head()->expertId, 0x53495445u);
    EXPECT_EQ(files.Head()->next->expertId, 0x53495445u);
    EXPECT_EQ(expert.GetLastRun(), kNow);
    // The module's line stands between the expert's two, which shows that both write to one stream
    // in order.
    EXPECT_EQ(Log(), FormatLogLineStart(kNow) +
                         W("Начинаем загружать телепрограммы и анонсы.\nmodule: downloading\n"
                           "Выход: Загрузка завершена успешно.\n"));
}

TEST_F(ScriptExpertModuleTest, RecognisesAPageWithTheDescription)
{
    const kd::test::ModuleHooks hooks(TEST_EXPERT_MODULE);
    ASSERT_TRUE(hooks.IsReady());
    const std::string out = kd::test::ModelFolder(folder.Path()) + "out.kpb";
    // Stays in force for the later calls of this test too.
    hooks.SetResult(KD_RESULT_NOT_RECOGNISED);
    EXPECT_EQ(expert.RecogniseFile(&recogniser, "<html>page</html>", out, job.logFolder, {}),
              KD_RESULT_NOT_RECOGNISED);
    const TestExpertCall& seen = hooks.Last();
    EXPECT_STREQ(seen.text, "<html>page</html>");
    EXPECT_EQ(seen.outputPath, (folder.Path() / "out.kpb").string());
    EXPECT_EQ(seen.additionsPath, (folder.Path() / "tv.add").string());
    EXPECT_STREQ(seen.siteRoot, "Site");
    EXPECT_EQ(seen.channelCount, 2); // the expert's own channels
    EXPECT_EQ(seen.firstChannel, 21);
    EXPECT_EQ(Log(), FormatLogLineStart(kNow) +
                         W("Начинаем распознавать файл.\n"
                           "Выход: Загрузка прервана из-за невозможности распознать данные.\n"));

    // With the log off, the module must get neither a log stream nor a path for additions.
    expert.SetLogSwitch(0);
    // A list given by the caller replaces the expert's own two channels.
    EXPECT_EQ(expert.RecogniseFile(&recogniser, "", out, job.logFolder, {9, 8, 7}), KD_RESULT_NOT_RECOGNISED);
    EXPECT_EQ(hooks.Last().channelCount, 3);
    EXPECT_EQ(hooks.Last().firstChannel, 9);
    EXPECT_STREQ(hooks.Last().additionsPath, "");
    EXPECT_EQ(hooks.Last().hasLog, 0);
    EXPECT_EQ(hooks.Last().cancel, -1); // no flag given

    // The job's cancel flag goes with the page.
    const std::int32_t cancelled = 1;
    expert.RecogniseFile(&recogniser, "", out, job.logFolder, {}, nullptr, &cancelled);
    EXPECT_EQ(hooks.Last().cancel, 1);
}

TEST_F(ScriptExpertModuleTest, AModuleWithoutTheExportsIsReported)
{
    // This library loads well but exports neither function; it must be reported in the same way as
    // no module at all.
    kd::ModuleLibrary images;
    ASSERT_TRUE(images.Load(IMAGES_MODULE));
    const kd::ModuleLibrary* const modules[] = {&images, nullptr};
    for (const kd::ModuleLibrary* module : modules) {
        // Runs add to the log, so the second round would otherwise also see the first round's
        // lines.
        std::filesystem::remove(folder.Path() / "tv.log");
        job.recognitionModule = module;
        LoadedFileList files;
        EXPECT_EQ(expert.LoadPrograms(job, files), KD_RESULT_MISSING);
        EXPECT_EQ(expert.RecogniseFile(module, "page", "out", job.logFolder, {}), KD_RESULT_MISSING);
        EXPECT_EQ(Log(), FormatLogLineStart(kNow) + W("Начинаем загружать телепрограммы и анонсы.\n"
                                                      "Ошибка: Отсутствует функция загрузки.\n") +
                             FormatLogLineStart(kNow) +
                             W("Начинаем распознавать файл.\nОшибка: Отсутствует функция распознавания.\n"));
    }
}
