// The single-document control: File New, Open, Save, Save As on one
// document, the recent-file list in the settings and the frame title.

#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "core/RegistrySettings.h"
#include "shell/DocumentController.h"
#include "shell/DocumentFileDialogs.h"
#include "tests/shell/DocumentFixture.h"

namespace {

using kd::test::W;

// Answers the open and save questions from one shared queue, in the order the controller asks
// them. An empty queue counts as a cancelled dialog, so a test queues nothing for a cancel. The
// name suggested for saving is ignored.
class ScriptedDialogs : public DocumentFileDialogs {
public:
    std::optional<std::string> ChooseFileToOpen() override { return Next(); }
    std::optional<std::string> ChooseFileToSave(const std::string&) override { return Next(); }
    std::deque<std::optional<std::string>> answers;

private:
    std::optional<std::string> Next()
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class DocumentControllerTest : public ::testing::Test, public kd::test::DocumentFixture {
protected:
    // Reads the four values directly from the store and not through the controller, so the checks
    // see what was really written. An unused place reads as an empty string.
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> files;
        for (int i = 1; i <= 4; ++i)
            files.push_back(store.GetString(RegistrySettings::kRecentFileList, "File" + std::to_string(i), ""));
        return files;
    }

    // The dialogs come before the controller, which is constructed from them. The document and the
    // store belong to the fixture base and exist by then.
    ScriptedDialogs dialogs;
    std::vector<std::string> titles;
    DocumentController controller {document, store, dialogs};
};

TEST_F(DocumentControllerTest, RecentFilesMostRecentFirst)
{
    // This value shares the section with the list. It is read again near the end to show that
    // rewriting the list does not wipe its neighbours.
    store.SetNumber(RegistrySettings::kRecentFileList, "UseCommonDb", 1);
    controller.SetTitleHandler([this](const std::string& title) { titles.push_back(title); });
    std::vector<std::string> paths;
    for (const char* name : {"a.kdm", "b.kdm", "c.kdm", "d.kdm", "e.kdm"})
        paths.push_back(WriteGenerated(name, 2, 1));

    for (const std::string& path : paths) {
        ASSERT_EQ(controller.Open(path), DocumentController::OpenResult::Opened);
        // With the flag cleared the next Open has no unsaved changes to ask about.
        document.SetModified(false);
    }
    // Five files went through four places, so a.kdm, the oldest, has dropped out.
    EXPECT_EQ(Stored(), (std::vector<std::string> {paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(titles.back(), "e.kdm - Kadrum");

    // A re-opened file moves to the front; the file already open is not read again.
    ASSERT_EQ(controller.OpenRecent(2), DocumentController::OpenResult::Opened);
    document.SetModified(false);
    // Index 2 counts from 0 in e, d, c, b and so names c. It moves to the front and the others
    // keep their order.
    EXPECT_EQ(Stored(), (std::vector<std::string> {paths[2], paths[4], paths[3], paths[1]}));
    const int opens = processes.stops;
    EXPECT_EQ(controller.Open(paths[2]), DocumentController::OpenResult::Opened);
    EXPECT_EQ(processes.stops, opens);

    // A file that cannot be opened leaves the list; a cancelled question does not.
    std::filesystem::remove(DiskPath(paths[3]));
    EXPECT_EQ(controller.OpenRecent(2), DocumentController::OpenResult::Failed);
    // Index 2 in c, e, d, b was d, whose file had just been deleted. The entries behind it move
    // up, and the fourth stored value has to be emptied, or b would appear twice.
    EXPECT_EQ(Stored(), (std::vector<std::string> {paths[2], paths[4], paths[1], ""}));
    document.SetModified(true);
    // Index 1 is e, a file that still exists. The cancel comes from the question about unsaved
    // changes, so the list and the open document both stay.
    boxes.QueueAnswer(kIdCancel);
    EXPECT_EQ(controller.OpenRecent(1), DocumentController::OpenResult::Cancelled);
    EXPECT_EQ(Stored(), (std::vector<std::string> {paths[2], paths[4], paths[1], ""}));
    EXPECT_EQ(document.GetPath(), paths[2]);
    EXPECT_EQ(store.GetNumber(RegistrySettings::kRecentFileList, "UseCommonDb", 0), 1);

    // The list is read back by the next run.
    RecentFileList reread(store);
    EXPECT_EQ(reread.GetFiles(), (std::vector<std::string> {paths[2], paths[4], paths[1]}));
}

TEST_F(DocumentControllerTest, SaveAndSaveAs)
{
    const std::string path = WriteGenerated("base.kdm", 2, 1);
    ASSERT_EQ(controller.Open(path), DocumentController::OpenResult::Opened);
    controller.SetTitleHandler([this](const std::string& title) { titles.push_back(title); });

    // Save As cancelled, then to another name.
    EXPECT_FALSE(controller.SaveAs());
    // The Cyrillic name tests the conversion both ways: PathOf gives the document CP1251 text, and
    // DiskPath turns it back for the file system.
    const std::string copy = PathOf("копия.kdm");
    dialogs.answers.push_back(copy);
    ASSERT_TRUE(controller.SaveAs());
    EXPECT_TRUE(std::filesystem::exists(DiskPath(copy)));
    EXPECT_EQ(document.GetPath(), copy);
    // The handler was set after Open and the first SaveAs was cancelled, so exactly one title may
    // have arrived.
    EXPECT_EQ(titles, (std::vector<std::string> {W("копия.kdm - Kadrum")}));
    EXPECT_EQ(Stored()[0], copy);
    EXPECT_FALSE(document.IsModified());

    // The close question saves through the controller.
    std::filesystem::remove(DiskPath(copy));
    document.SetModified(true);
    boxes.QueueAnswer(kIdYes);
    EXPECT_TRUE(controller.CanClose());
    // The copy was deleted above, so its presence proves that answering Yes wrote the file again.
    EXPECT_TRUE(std::filesystem::exists(DiskPath(copy)));
}

TEST_F(DocumentControllerTest, NewTakesTheWizardsPath)
{
    wizards.create = [this](DocumentWizards::NewDatabase& choice) {
        choice.path = PathOf("new.kdm");
        return true;
    };
    // No file dialog answer is queued, so the path can come only from the wizard.
    ASSERT_TRUE(controller.New());
    EXPECT_EQ(controller.GetFrameTitle(), "new.kdm - Kadrum");
    EXPECT_EQ(Stored()[0], PathOf("new.kdm"));
}

} // namespace
