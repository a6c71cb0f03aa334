/*
 * Checks which file dialogs the document dialogs open and what they make of the answer. Calls to
 * ChooseFileToOpen and ChooseFileToSave arrive in the overridden Run, which records the dialog's
 * settings and then hands back a queued path, or lets the real dialog run into the cancelling
 * hook. A test therefore queues its answers before it calls. Paths go in and come out as
 * Windows-1251 strings, while the dialogs work with wxString.
 */
#include "shell/windows/WxDocumentFileDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "ui/WxText.h"

namespace {

using kd::test::W;

// What a file dialog was opened with.
struct Shown {
    wxString wildcard;
    wxString directory;
    wxString filename;
    // The wxFD_ flags are tested in here bit by bit, as the window style holds other bits too.
    long style;
};

// Cancels every modal dialog in place of the user, and counts them.
class CancelEveryDialog : public wxModalDialogHook {
public:
    // wx keeps a pointer to a registered hook, so it must be unregistered before the object is
    // gone.
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }

    int Enter(wxDialog*) override
    {
        ++shown;
        // A result other than wxID_NONE makes ShowModal return it at once, without showing the
        // dialog.
        return wxID_CANCEL;
    }

    int shown = 0;
};

// The dialogs, answered with the paths queued; without one the real dialog
// runs, and is cancelled by the hook.
class AnsweredDialogs : public WxDocumentFileDialogs {
public:
    using WxDocumentFileDialogs::WxDocumentFileDialogs;

    std::deque<wxString> answers;
    std::vector<Shown> shown;

protected:
    std::optional<wxString> Run(wxFileDialog& dialog) override
    {
        // Recorded ahead of the answer, so that answered and cancelled dialogs both count.
        shown.push_back({dialog.GetWildcard(), dialog.GetDirectory(), dialog.GetFilename(),
                         dialog.GetWindowStyleFlag()});
        if (answers.empty())
            return WxDocumentFileDialogs::Run(dialog);
        // Copied before pop_front, which destroys the element at the front.
        const wxString path = answers.front();
        answers.pop_front();
        return path;
    }
};

class WxDocumentFileDialogsTest : public ::testing::Test {
protected:
    static wxString Wx(const std::string& cp1251) { return ToWx(cp1251); }
    // A folder without its trailing separator.
    static wxString Folder(const wxString& path) { return wxFileName::DirName(path).GetPath(); }

    const wxString filter_ = wxString::FromUTF8("Базы данных Kadrum (*.kdm)|*.kdm");
    kd::test::TempFolder databases_;
    // Members are initialized in the order declared: the folder needs the temporary directory, and
    // the dialogs need the folder. The slash at the end lets the tests append a bare file name.
    const std::string folder_ = kd::Utf8ToCp1251(databases_.Path().string()) + "/";
    AnsweredDialogs dialogs_{nullptr, folder_};
    CancelEveryDialog hook_;
};

TEST_F(WxDocumentFileDialogsTest, OpenStartsInTheDatabasesFolderAndWantsAnExistingDatabase)
{
    EXPECT_EQ(dialogs_.ChooseFileToOpen(), std::nullopt);
    EXPECT_EQ(hook_.shown, 1);

    ASSERT_EQ(dialogs_.shown.size(), 1u);
    // Refers into the vector, so it must not be used after the next dialog, whose record may move
    // the elements.
    const Shown& shown = dialogs_.shown[0];
    EXPECT_EQ(shown.wildcard, filter_);
    EXPECT_EQ(Folder(shown.directory), Folder(Wx(folder_)));
    EXPECT_TRUE(shown.style & wxFD_OPEN);
    EXPECT_TRUE(shown.style & wxFD_FILE_MUST_EXIST);

    dialogs_.answers.push_back(Wx(folder_ + W("Неделя.kdm")));
    EXPECT_EQ(dialogs_.ChooseFileToOpen(), folder_ + W("Неделя.kdm"));
}

TEST_F(WxDocumentFileDialogsTest, SaveAsStartsFromTheCurrentFileOrTheDatabasesFolderAndAsksBeforeOverwriting)
{
    EXPECT_EQ(dialogs_.ChooseFileToSave(folder_ + W("Моя база.kdm")), std::nullopt);
    // An empty name stands for a document without a file: the dialog opens in the same folder with
    // no name filled in.
    EXPECT_EQ(dialogs_.ChooseFileToSave(""), std::nullopt);
    EXPECT_EQ(hook_.shown, 2);

    ASSERT_EQ(dialogs_.shown.size(), 2u);
    EXPECT_EQ(dialogs_.shown[0].filename, Wx(W("Моя база.kdm")));
    EXPECT_EQ(dialogs_.shown[1].filename, wxString());
    for (const Shown& shown : dialogs_.shown) {
        EXPECT_EQ(Folder(shown.directory), Folder(Wx(folder_)));
        EXPECT_EQ(shown.wildcard, filter_);
        EXPECT_TRUE(shown.style & wxFD_SAVE);
        EXPECT_TRUE(shown.style & wxFD_OVERWRITE_PROMPT);
    }
}

TEST_F(WxDocumentFileDialogsTest, SaveAsGivesANameWithoutExtensionTheDatabaseExtension)
{
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Only a name without any extension gains one: Неделя becomes Неделя.kdm, while Неделя.old
    // stays as typed.
    for (const Case& c : {Case{"Неделя", "Неделя.kdm"}, Case{"Неделя.kdm", "Неделя.kdm"},
                          Case{"Неделя.old", "Неделя.old"}}) {
        SCOPED_TRACE(c.typed);
        dialogs_.answers.push_back(Wx(folder_ + W(c.typed)));
        EXPECT_EQ(dialogs_.ChooseFileToSave(""), folder_ + W(c.saved));
    }
}

TEST_F(WxDocumentFileDialogsTest, SaveAsComesBackWithTheFullNameWhenThatIsTaken)
{
    databases_.Write(kd::Cp1251ToUtf8(W("Неделя.kdm")), "taken");
    // The first answer turns into Неделя.kdm, which exists, so a second dialog offers that full
    // name. The second answer already has the extension and is accepted, although the file is
    // there.
    dialogs_.answers = {Wx(folder_ + W("Неделя")), Wx(folder_ + W("Неделя.kdm"))};
    EXPECT_EQ(dialogs_.ChooseFileToSave(""), folder_ + W("Неделя.kdm"));

    ASSERT_EQ(dialogs_.shown.size(), 2u);
    EXPECT_EQ(dialogs_.shown[1].filename, Wx(W("Неделя.kdm")));
    EXPECT_EQ(Folder(dialogs_.shown[1].directory), Folder(Wx(folder_)));
}

} // namespace
