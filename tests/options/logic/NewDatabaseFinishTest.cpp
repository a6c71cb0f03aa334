/*
 * Runs NewDatabaseFinish::Run against a prepared base, kernel and cache folder and checks what it
 * leaves behind. The fixture wires the context, which holds the wizard's choices, and the
 * services, which are a file source, a folder and two callbacks, to members that the tests read
 * afterwards. A test adjusts the context, calls Run and then looks at the base, the selected
 * category ids, the recorded callbacks and the message boxes. The base and the kernel start with
 * old values that differ from the expected ones, so a step that was skipped shows up as well as a
 * wrong one.
 */
#include "options/logic/NewDatabaseFinish.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;
using Lines = std::vector<std::string>;

// Files by path, already as merged lists; a path it does not know fails.
class ListedFiles : public ExchangeFileSource {
public:
    std::optional<std::string> ReadTitle(const std::string&) const override { return std::nullopt; }
    bool LoadInto(const std::string& path, Lists& lists) const override
    {
        const auto it = files.find(path);
        if (it == files.end())
            return false;
        // Appending rather than assigning lets several files loaded into one Lists add up in load
        // order.
        const auto append = [](Lines& to, const Lines& from) { to.insert(to.end(), from.begin(), from.end()); };
        append(lists.directors, it->second.directors);
        append(lists.movies, it->second.movies);
        append(lists.patterns, it->second.patterns);
        return true;
    }
    std::map<std::string, Lists> files;
};

class NewDatabaseFinishTest : public ::testing::Test {
protected:
    NewDatabaseFinishTest()
    {
        for (const std::uint8_t id : {1, 2, 3, 4, 10})
            kernel.GetCategories().push_back(std::make_unique<CKdCategory>(id, "c", "c", "x", ""));
        // Category 4 starts selected so that the tests can tell a cleared selection from an
        // untouched one.
        kernel.FindCategory(4, true)->SetSelected(true);
        // The film carries its director in brackets, spelled exactly as in the director list, so
        // the test can expect one director entry that the film shares.
        source.files["/c/one.kdc"] = {{W("Тарковский, Андрей")}, {W("Солярис [Тарковский, Андрей]")}, {W("сталкер")}};
        context.kernel = &kernel;
        context.base = &base;
        // The second path has no entry in source.files, so LoadInto returns false for it.
        context.catalogueFiles = {"/c/one.kdc", "/c/broken.kdc"};
        context.festivalIds = {20, 10};
        context.categoryIds = {3, 4, 1};
        base.SetAutoSelectFlags(0x1234);
        base.Patterns() = {"old"};
        base.Festivals() = {99};
        services.files = &source;
        services.cacheFolder = cache.Path().string() + "/";
        // Records the base as it is at the moment of the call. The festival count shows the order
        // of steps: 1 would mean the old list {99} was still there, 2 that the chosen festivals
        // had already been stored.
        services.markEncyclopedia = [this](const CKdBase& marked) {
            marks.push_back(std::to_string(marked.GetAutoSelectFlags()) + " " + std::to_string(marked.Festivals().size()));
        };
        services.setBusy = [this](bool on) { busy.push_back(on); };
    }

    Lines Selected() const
    {
        // Ids come out in the kernel's order, not in the order they were chosen, so expected lists
        // follow 1, 2, 3, 4, 10.
        Lines ids;
        for (const auto& category : kernel.GetCategories())
            if (category->IsSelected())
                ids.push_back(std::to_string(category->GetId()));
        return ids;
    }

    CKdKernel kernel;
    CKdBase base;
    ListedFiles source;
    kd::test::TempFolder cache;
    CreateWizardContext context;
    NewDatabaseFinish::Services services;
    Lines marks;
    std::vector<bool> busy;
};

TEST_F(NewDatabaseFinishTest, TheChosenFilesFillTheListsABrokenOneIsSaidAndTheRestIsSetUp)
{
    // Has to exist before Run so that it records the box shown for the broken file.
    const kd::test::RecordingMessageBox boxes;
    cache.Write("versions.htm", "old");
    NewDatabaseFinish::Run(context, services);

    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(base.DirectorIdx().Entries().size(), 1u);
    EXPECT_EQ(U(base.DirectorIdx().Entries()[0]->GetName(false)), "Тарковский, Андрей");
    EXPECT_EQ(base.DirectorIdx().Sorted().size(), 1u);
    ASSERT_EQ(base.MovieIdx().Entries().size(), 1u);
    const CKdAusMovie& film = *base.MovieIdx().Entries()[0];
    EXPECT_EQ(U(film.GetTitle()), "Солярис");
    ASSERT_EQ(film.Directors().size(), 1u);
    EXPECT_EQ(U(film.Directors()[0]->GetName(false)), "Тарковский, Андрей");
    EXPECT_EQ(base.MovieIdx().Sorted().size(), 1u);
    EXPECT_EQ(base.Patterns(), Lines {W("сталкер")});
    // The festivals keep the chosen order, 20 before 10, and replace the old 99.
    EXPECT_EQ(base.Festivals(), (std::vector<std::uint16_t> {20, 10}));

    EXPECT_EQ(boxes.Boxes(), (std::vector<kd::test::RecordingMessageBox::Shown> {
                                 {W("Невозможно загрузить файл /c/broken.kdc! Некоторые шаблоны автовыделения "
                                    "работать не будут!"),
                                  kMbIconExclamation}}));
    // 0x1234 is 4660 in decimal, followed by the two festivals.
    EXPECT_EQ(marks, Lines {"4660 2"});
    // The choice was {3, 4, 1}. Category 4 ends up off although it was both chosen and selected
    // before.
    EXPECT_EQ(Selected(), (Lines {"1", "3"}));
    // The busy state is switched off again even though one of the files failed to load.
    EXPECT_EQ(busy, (std::vector<bool> {true, false}));
    EXPECT_FALSE(std::filesystem::exists(cache.Path() / "versions.htm"));
}

TEST_F(NewDatabaseFinishTest, CategoryOneIsAlwaysOnAndOnlyTwoThreeAndTenFollowTheFilters)
{
    const std::pair<std::vector<std::uint8_t>, Lines> cases[] = {
        {{}, {"1"}}, {{10, 2}, {"1", "2", "10"}}, {{4, 12}, {"1"}}};
    // The cases share one kernel, so a Run also has to drop what the previous one selected: the
    // third case expects 1 alone after 1, 2 and 10 were on. Its id 12 has no category in the
    // kernel and is passed over.
    for (const auto& [ids, selected] : cases) {
        context.categoryIds = ids;
        // Without files there is no failed load, and so no message box to record in this test.
        context.catalogueFiles.clear();
        NewDatabaseFinish::Run(context, services);
        EXPECT_EQ(Selected(), selected);
    }
    // Without category 1 the filters' categories still apply.
    kernel.GetCategories().erase(kernel.GetCategories().begin());
    context.categoryIds = {3};
    NewDatabaseFinish::Run(context, services);
    EXPECT_EQ(Selected(), Lines {"3"});
}

TEST_F(NewDatabaseFinishTest, OpeningAnExistingFileChangesNeitherTheKernelNorTheEncyclopediaMarks)
{
    const kd::test::RecordingMessageBox boxes;
    context.openExisting = true;
    NewDatabaseFinish::Run(context, services);
    // Category 4 is the fixture's starting selection. The broken path is still in the context, yet
    // no box appears, so the catalogue files are not loaded on this path.
    EXPECT_EQ(Selected(), Lines {"4"});
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(base.Patterns(), Lines {"old"});
    EXPECT_EQ(base.Festivals(), std::vector<std::uint16_t> {99});
}

} // namespace
