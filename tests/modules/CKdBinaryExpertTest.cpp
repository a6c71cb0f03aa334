/*
 * Exercises an expert that gets its abilities from a shared library: binding, resting, loading
 * programmes and reviews, recognising a file, and replacing the library on disk. The load tests
 * bind a library, hand the expert a job and then compare the result code, the exact log text and,
 * through ModuleHooks, what the library itself received. Hooks are opened after LoadModule on the
 * same path, so that they look into the instance the expert calls. A fixed clock makes log stamps
 * and rest limits exact to the second. Folders go in as Windows-1251 and are expected to reach the
 * library in UTF-8.
 */
#include "core/CKdBinaryExpert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ExpertTestSupport.h"
#include "core/LogFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

using kd::test::W;

namespace {

constexpr std::uint32_t kTestId = 0x54455354u; // "TEST"
constexpr std::time_t kNow = 1700000000;

// The job keeps raw pointers to host, matrix and cancel, so these live beside it in the fixture.
// The declaration order matters too: cache is built from folder and incoming from cache, so folder
// has to come first.
class BinaryExpertTest : public ::testing::Test {
protected:
    BinaryExpertTest()
        : cache(folder.Path() / "Кэш"), incoming(cache / "incoming"), matrix(6, 0)
    {
        std::filesystem::create_directories(incoming);
        job.host = &host;
        job.proxyUser = "user";
        job.proxyPassword = "secret";
        job.channels = {3, 7, 12};
        job.firstDay = 1699920000;
        job.dayCount = 2;
        job.statusMatrix = &matrix;
        job.cacheFolder = kd::test::ModelFolder(cache);
        job.incomingFolder = kd::test::ModelFolder(incoming);
        job.logFolder = kd::test::ModelFolder(folder.Path());
        job.cancel = &cancel;
        // Six cells for 3 channels times 2 days. The job points to the vector object and not to
        // its elements, so giving it new contents here leaves job.statusMatrix valid.
        matrix = {0, 1, 2, 3, 3, 3};
    }

    // An expert built as "test.dll" logs to "test.log" in the job's log folder. The text comes
    // back as raw bytes, so expected Russian lines go through W before they are compared.
    std::string Log() const { return kd::test::ReadText(folder.Path() / "test.log"); }

    kd::test::TempFolder folder;
    std::filesystem::path cache;
    std::filesystem::path incoming;
    std::vector<std::uint8_t> matrix;
    KdHttpHost host{};
    std::int32_t cancel = 0;
    ProgramsJob job;
    kd::test::FixedClock clock{kNow};
};

} // namespace

TEST_F(BinaryExpertTest, BindsTheModuleAndAnswersFromItsRecord)
{
    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    // Before binding there is no record to answer from: the ID is 0, the expert counts as resting,
    // and it is outdated even against time 0.
    EXPECT_EQ(expert.GetId(), 0u);
    EXPECT_TRUE(expert.IsResting());
    EXPECT_TRUE(expert.IsOutdated(0));

    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    EXPECT_TRUE(expert.IsBound());
    EXPECT_EQ(expert.GetId(), kTestId);
    EXPECT_EQ(expert.GetIdText(), "TEST");
    EXPECT_EQ(expert.GetTitle(), "Test expert");
    EXPECT_EQ(expert.GetDataTypes(), KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES | KD_DATA_ONLINE);
    EXPECT_EQ(expert.GetTopicality(), 1);
    EXPECT_EQ(expert.GetDescription(), "A module for the tests");
    EXPECT_EQ(expert.GetCopyright(), "Nobody");
    EXPECT_EQ(expert.GetUrl(), "http://127.0.0.1/");
    EXPECT_EQ(expert.GetChannels(), (std::vector<std::uint16_t>{3, 7, 12}));
    EXPECT_FALSE(expert.IsResting());
    expert.SetModuleTime(100);
    // Only a strictly newer time makes a bound module outdated: 100 against 100 is current, 101
    // against 100 is not.
    EXPECT_FALSE(expert.IsOutdated(100));
    EXPECT_TRUE(expert.IsOutdated(101));

    // Binding again replaces the record; an empty path unbinds.
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_V2_MODULE));
    EXPECT_EQ(expert.GetTitle(), "Test expert 2");
    EXPECT_FALSE(expert.LoadModule(""));
    EXPECT_FALSE(expert.IsBound());
    EXPECT_EQ(expert.GetId(), 0u);
    EXPECT_EQ(expert.GetTitle(), "");
    EXPECT_TRUE(expert.GetChannels().empty());
}

TEST_F(BinaryExpertTest, ModulesThatDoNotDescribeThemselvesStayUnbound)
{
    // Four ways to fail: a library without the expert's record, a working library of another kind,
    // a file that merely starts like a program, and a bare relative name. The temporary path is
    // converted first because LoadModule takes Windows-1251.
    const auto text = folder.Write("text.dll", "MZ not really");
    for (const std::string& path : {std::string(TEST_EXPERT_NO_INFO_MODULE), std::string(LOADER_MODULE),
                                   kd::Utf8ToCp1251(text.string()), std::string("relative.dll")}) {
        CKdBinaryExpert expert;
        EXPECT_FALSE(expert.LoadModule(path)) << path;
        EXPECT_FALSE(expert.IsBound()) << path;
        EXPECT_TRUE(expert.IsResting()) << path;
        EXPECT_TRUE(expert.IsOutdated(0)) << path;
        EXPECT_EQ(expert.GetDescription(), "");
    }
}

TEST_F(BinaryExpertTest, RestsForTheModulesMinimumInterval)
{
    CKdBinaryExpert expert;
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    // The module's interval is 3600 seconds and its end is inclusive: 3600 seconds after the last
    // run the expert still rests, at 3601 it is free. The not-before time is exclusive: kNow + 1
    // holds the expert back, kNow does not. A last run of 0 does not hold it back either.
    const struct {
        std::time_t lastRun;
        std::time_t notBefore;
        bool resting;
    } cases[] = {
        {kNow - 3599, 0, true},
        {kNow - 3600, 0, true},
        {kNow - 3601, 0, false},
        {kNow - 3601, kNow + 1, true}, // then the not-before time decides
        {kNow - 3601, kNow, false},
        {0, 0, false},
    };
    for (const auto& c : cases) {
        expert.SetLastRun(c.lastRun);
        expert.SetNotBefore(c.notBefore);
        EXPECT_EQ(expert.IsResting(), c.resting) << kNow - c.lastRun << " " << c.notBefore;
    }
}

TEST_F(BinaryExpertTest, LoadProgramsHandsTheBlockAndTakesTheFiles)
{
    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    // Must follow LoadModule so that both share one loaded instance. The destructor sets the
    // module's result back to success, so the cancelled result set below does not leak into later
    // tests.
    const kd::test::ModuleHooks hooks(TEST_EXPERT_MODULE);
    ASSERT_TRUE(hooks.IsReady());
    expert.SetLogSwitch(1);
    expert.SetLastDataTime(1234);
    cancel = 0;

    LoadedFileList files;
    ASSERT_EQ(expert.LoadPrograms(job, files), KD_RESULT_SUCCESS);
    // This is a reference to the record the module returned, not a copy, so the checks on it stand
    // before the next load.
    const TestExpertCall& seen = hooks.Last();
    EXPECT_EQ(seen.host, &host);
    EXPECT_STREQ(seen.proxyUser, "user");
    EXPECT_EQ(seen.channelCount, 3);
    EXPECT_EQ(seen.firstChannel, 3);
    EXPECT_EQ(seen.firstDay, 1699920000);
    EXPECT_EQ(seen.dayCount, 2);
    // The matrix holds six cells, and 12 is their sum: 0 + 1 + 2 + 3 + 3 + 3. A match therefore
    // shows that the contents arrived, not just a pointer.
    EXPECT_EQ(seen.statusBytes, 12);
    // No SetAutoLoad call comes before this, so 7 is what a newly built expert starts with:
    // programmes (1), announcements (2) and reviews (4) together.
    EXPECT_EQ(seen.autoLoad, 7);
    EXPECT_EQ(seen.lastDataTime, 1234);
    EXPECT_EQ(seen.cancel, 0);
    EXPECT_EQ(seen.hasLog, 1);
    EXPECT_EQ(seen.hasSite, 0);
    // Paths reach the module in the file system's own spelling.
    EXPECT_EQ(seen.cacheFolder, cache.string() + "/");
    EXPECT_EQ(seen.incomingFolder, incoming.string() + "/");

    int count = 0;
    for (const LoadedFileNode* node = files.Head(); node != nullptr; node = node->next, ++count) {
        EXPECT_EQ(node->expertId, kTestId);
        EXPECT_TRUE(std::filesystem::exists(node->path)) << node->path;
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(expert.GetLastRun(), kNow);
    // The whole file is compared, which fixes the order: the expert's stamped opening line, the
    // module's own line, then the exit line. Only the opening line carries the time.
    EXPECT_EQ(Log(), FormatLogLineStart(kNow) +
                         W("Начинаем загружать телепрограммы и анонсы.\nmodule: downloading\n"
                           "Выход: Загрузка завершена успешно.\n"));

    // The module's own result code is passed on, with its exit line.
    hooks.SetResult(KD_RESULT_CANCELLED);
    expert.SetLogSwitch(0);
    // The list still holds the two nodes of the first run. A load that does not succeed must leave
    // it empty, or the caller would take old files for new ones.
    EXPECT_EQ(expert.LoadPrograms(job, files), KD_RESULT_CANCELLED);
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_EQ(hooks.Last().hasLog, 0);
}

TEST_F(BinaryExpertTest, LoadProgramsChecksBeforeCallingTheModule)
{
    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    const kd::test::ModuleHooks hooks(TEST_EXPERT_MODULE);
    ASSERT_TRUE(hooks.IsReady());
    expert.SetLogSwitch(1);

    const std::vector<std::uint8_t> complete(6, 3);
    // One cell short of the 3 * 2 = 6 that the job's channels and days require, so it is treated
    // like absent statistics.
    const std::vector<std::uint8_t> tooShort(5, 0);
    // The load is skipped only when both conditions meet: the matrix is complete (all 3) and
    // neither programmes (1) nor announcements (2) are switched on. So 4 with a full matrix is
    // postponed, 5 = 4 + 1 and 2 still call the module, and an incomplete matrix calls it even
    // with 0.
    const struct {
        const char* what;
        const std::vector<std::uint8_t>* matrix;
        std::uint16_t autoLoad;
        std::int32_t result;
        const char* line; // null: the module is called
    } cases[] = {
        {"no statistics", nullptr, 7, KD_RESULT_MISSING, "Ошибка: Отсутствует статистика заполнения базы."},
        {"short statistics", &tooShort, 7, KD_RESULT_MISSING, "Ошибка: Отсутствует статистика заполнения базы."},
        {"complete, reviews only", &complete, 4, KD_RESULT_POSTPONED, "Состояние: Загрузка не нужна."},
        {"complete, programmes on", &complete, 5, KD_RESULT_SUCCESS, nullptr},
        {"complete, announcements on", &complete, 2, KD_RESULT_SUCCESS, nullptr},
        {"incomplete, nothing on", &matrix, 0, KD_RESULT_SUCCESS, nullptr},
    };
    for (const auto& c : cases) {
        // Starting without a log lets the equality below cover the lines of this case alone.
        std::filesystem::remove(folder.Path() / "test.log");
        job.statusMatrix = c.matrix;
        expert.SetAutoLoad(c.autoLoad);
        // The module counts its calls across the cases, so the check compares with the count just
        // before the load: one more if it was called, the same if a check stopped it.
        const int calls = hooks.Last().calls;
        LoadedFileList files;
        EXPECT_EQ(expert.LoadPrograms(job, files), c.result) << c.what;
        EXPECT_EQ(hooks.Last().calls, calls + (c.line == nullptr ? 1 : 0)) << c.what;
        if (c.line != nullptr) {
            EXPECT_EQ(Log(), FormatLogLineStart(kNow) + W("Начинаем загружать телепрограммы и анонсы.\n") +
                                 W(c.line) + "\n")
                << c.what;
            EXPECT_TRUE(files.IsEmpty());
        }
    }

    // Missing statistics give KD_RESULT_MISSING as well. With a matrix of the right size, the
    // absent library is the one reason left for that result.
    job.statusMatrix = &matrix;
    CKdBinaryExpert unbound("test.dll", "", 1, 1, 1, 0x92);
    unbound.SetLogSwitch(1);
    std::filesystem::remove(folder.Path() / "test.log");
    LoadedFileList files;
    EXPECT_EQ(unbound.LoadPrograms(job, files), KD_RESULT_MISSING);
    EXPECT_NE(Log().find(W("\nОшибка: Отсутствует модуль загрузки.\n")), std::string::npos);
}

namespace {

struct SentLines {
    std::vector<std::string> texts;
    std::vector<void*> owners;
};

// The sink receives ownership of the line. It copies the text, then frees the text before the
// struct that holds its pointer. Both blocks must come from malloc, and the text must not be null.
void CollectLine(void* context, StatusLine* line)
{
    auto* sent = static_cast<SentLines*>(context);
    sent->texts.emplace_back(line->text);
    sent->owners.push_back(line->owner);
    std::free(line->text);
    std::free(line);
}

} // namespace

TEST_F(BinaryExpertTest, LoadReviewsPassesThePageListThrough)
{
    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    const kd::test::ModuleHooks hooks(TEST_EXPERT_MODULE);
    ASSERT_TRUE(hooks.IsReady());
    expert.SetLogSwitch(1);

    // Only the address of this variable matters: it is a recognisable owner that has to come back
    // unchanged with the status line.
    int film = 0;
    ReviewQuery query{};
    query.owner = &film;
    SentLines sent;
    const KdLogSink sink{&sent, &CollectLine};
    const kd::test::FilePointer log = kd::test::TempStream();
    ReviewsJob reviews;
    reviews.host = &host;
    reviews.proxyUser = "user";
    reviews.statusLines = &sink;
    reviews.query = &query;
    reviews.pageFolder = kd::test::ModelFolder(cache);
    reviews.log = log.get();
    reviews.cancel = &cancel;

    // calloc leaves next null, which the end-of-list check below relies on. The path needs four
    // bytes: "old" and its terminator.
    auto* earlier = static_cast<ReviewPage*>(std::calloc(1, sizeof(ReviewPage)));
    earlier->path = static_cast<char*>(std::malloc(4));
    std::strcpy(earlier->path, "old");
    ReviewPageList pages(earlier);
    ASSERT_EQ(expert.LoadReviews(reviews, pages), KD_RESULT_SUCCESS);
    ASSERT_NE(pages.Head(), nullptr);
    EXPECT_STREQ(pages.Head()->path, "page.htm");
    EXPECT_EQ(pages.Head()->year, 1999u);
    // The module's page goes in front of the list it was given, so the result is page.htm, then
    // the earlier page, then the end.
    ASSERT_EQ(pages.Head()->next, earlier);
    EXPECT_EQ(pages.Head()->next->next, nullptr);
    EXPECT_EQ(hooks.Last().query, &query);
    EXPECT_EQ(hooks.Last().cacheFolder, cache.string() + "/");
    EXPECT_EQ(sent.texts, std::vector<std::string>{"Test expert: searching"});
    EXPECT_EQ(sent.owners, std::vector<void*>{&film});
    EXPECT_EQ(expert.GetLastRun(), kNow);
    EXPECT_EQ(kd::test::ReadStream(log.get()),
              FormatLogLineStart(kNow) + W("Запускаем модуль Test expert.\nВыход: Загрузка завершена успешно.\n"));

    // This library binds but has no function for reviews. The error line stands alone in its log,
    // without the stamped opening line, because the check comes before the start is logged. A new
    // stream for each expert keeps the outputs apart.
    CKdBinaryExpert noExport;
    ASSERT_TRUE(noExport.LoadModule(TEST_EXPERT_V2_MODULE));
    const kd::test::FilePointer log2 = kd::test::TempStream();
    reviews.log = log2.get();
    EXPECT_EQ(noExport.LoadReviews(reviews, pages), KD_RESULT_MISSING);
    EXPECT_EQ(kd::test::ReadStream(log2.get()), W("Ошибка: Отсутствует функция загрузки.\n"));
    EXPECT_EQ(pages.Head()->next, earlier); // untouched

    CKdBinaryExpert unbound;
    const kd::test::FilePointer log3 = kd::test::TempStream();
    reviews.log = log3.get();
    EXPECT_EQ(unbound.LoadReviews(reviews, pages), KD_RESULT_MISSING);
    EXPECT_EQ(kd::test::ReadStream(log3.get()), W("Ошибка: Отсутствует модуль загрузки.\n"));
}

TEST_F(BinaryExpertTest, RecogniseFileCallsLoadFromFile)
{
    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(TEST_EXPERT_MODULE));
    expert.SetLogSwitch(1);
    const std::string base = kd::test::ModelFolder(cache);
    ASSERT_EQ(expert.RecogniseFile(base + "in.xml", base + "in.txt", base + "out.kpb", base + "test/",
                                   job.logFolder),
              KD_RESULT_SUCCESS);
    const std::string utf8 = cache.string() + "/";
    // The module writes the paths it was given into the output file, joined by "|". They are in
    // UTF-8 there, while the log line below keeps the Windows-1251 spelling of the same folder.
    EXPECT_EQ(kd::test::ReadText(cache / "out.kpb"), utf8 + "in.xml|" + utf8 + "in.txt|" + utf8 + "test/\n");
    EXPECT_EQ(Log(), FormatLogLineStart(kNow) + W("Начинаем распознавать файл ") + base +
                         W("in.xml.\nВыход: Загрузка завершена успешно.\n"));

    const struct {
        const char* module;
        const char* line;
    } missing[] = {
        {"", "Ошибка: Отсутствует модуль распознавания."},
        {TEST_EXPERT_V2_MODULE, "Ошибка: Отсутствует функция распознавания."},
    };
    for (const auto& m : missing) {
        std::filesystem::remove(folder.Path() / "test.log");
        CKdBinaryExpert other("test.dll", "", 1, 1, 1, 0x92);
        // The return value is ignored on purpose: the empty path leaves the expert unbound, the
        // second library binds. Both end in KD_RESULT_MISSING, so only the log line tells the
        // cases apart.
        other.LoadModule(m.module);
        other.SetLogSwitch(1);
        EXPECT_EQ(other.RecogniseFile(base + "in.xml", "", base + "x.kpb", base, job.logFolder),
                  KD_RESULT_MISSING);
        EXPECT_EQ(Log(), FormatLogLineStart(kNow) + W("Начинаем распознавать файл ") + base + "in.xml.\n" +
                             W(m.line) + "\n");
    }
}

TEST_F(BinaryExpertTest, InstallReplacesTheLibraryOrRollsBack)
{
    const std::filesystem::path libs = folder.Path() / "Libs";
    std::filesystem::create_directories(libs);
    const std::string libsFolder = kd::test::ModelFolder(libs);
    std::filesystem::copy_file(TEST_EXPERT_MODULE, libs / "test.dll");

    CKdBinaryExpert expert("test.dll", "", 1, 1, 1, 0x92);
    // Bound from the folder that is installed into, so the file to be replaced is the one in use.
    // No ModuleHooks are opened in this test, as a second handle would keep the old code loaded.
    ASSERT_TRUE(expert.LoadModule(libsFolder + "test.dll"));

    // A staged file that is no library: the old module comes back.
    folder.Write("Libs/test.new", "garbage");
    EXPECT_FALSE(expert.InstallModule("test.new", libsFolder, true));
    EXPECT_TRUE(expert.IsBound());
    EXPECT_EQ(expert.GetTitle(), "Test expert");
    EXPECT_EQ(expert.GetModuleName(), "test.dll");
    EXPECT_TRUE(std::filesystem::exists(libs / "test.dll"));
    EXPECT_FALSE(std::filesystem::exists(libs / "test.old"));

    // The new version replaces it and is bound (not the old code again).
    std::filesystem::copy_file(TEST_EXPERT_V2_MODULE, libs / "test.new");
    // The copy above has no overwrite option and would throw if test.new existed, so it also
    // proves that the failed install removed the garbage file.
    EXPECT_TRUE(expert.InstallModule("test.new", libsFolder, false));
    EXPECT_EQ(expert.GetTitle(), "Test expert 2");
    EXPECT_EQ(expert.GetModuleName(), "test.dll");
    EXPECT_FALSE(std::filesystem::exists(libs / "test.new"));
    EXPECT_FALSE(std::filesystem::exists(libs / "test.old"));

    // Without a target file there is nothing to back up.
    std::filesystem::copy_file(TEST_EXPERT_MODULE, libs / "fresh.new");
    CKdBinaryExpert fresh("fresh.dll", "", 1, 1, 1, 0x92);
    EXPECT_TRUE(fresh.InstallModule("fresh.new", libsFolder, true));
    EXPECT_EQ(fresh.GetTitle(), "Test expert");
    // The file on disk is fresh.dll, yet the expert now carries the staged name. In the
    // replacement above, made with false as the last argument, the name stayed test.dll.
    EXPECT_EQ(fresh.GetModuleName(), "fresh.new");
    EXPECT_TRUE(std::filesystem::exists(libs / "fresh.dll"));
    EXPECT_FALSE(std::filesystem::exists(libs / "fresh.old"));

    // Names from outside never leave the folder.
    folder.Write("escape.new", "x");
    for (const char* name : {"../escape.new", "a/b.new", "..", ""}) {
        EXPECT_FALSE(expert.InstallModule(name, libsFolder, true)) << name;
        EXPECT_EQ(expert.GetTitle(), "Test expert 2") << name;
    }
    // "../escape.new" leads to a real file, so this shows that the refused install neither moved
    // nor deleted it.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "escape.new"));
}
