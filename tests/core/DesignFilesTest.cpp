/*
 * Checks that a page template is looked for by name in the chosen design's folder first and in the
 * default design's folder second, and that placeholders in braces are replaced with folder paths.
 * Each test puts files into a temporary tree laid out by SetUp, then reads them back through
 * FindDesignFile, which takes a name, or LoadDesignFile, which takes a full path. The folder
 * strings are Windows-1251 while paths on disk are made from UTF-8, so the fixture converts
 * whenever it crosses from one to the other.
 */
#include "core/DesignFiles.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/Cp1251.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
namespace fs = std::filesystem;

class DesignFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The chosen design's folder has a Cyrillic name, as users give them.
        fs::create_directories(root_ / kd::Cp1251ToUtf8(W("Синий")));
        fs::create_directories(root_ / "Default");
        // The closing slash matters: Write joins folder and name as plain strings, and without it
        // the file would land beside the folder.
        folders_.design = kd::Utf8ToCp1251(root_.string()) + W("/Синий/");
        folders_.defaultDesign = kd::Utf8ToCp1251(root_.string()) + "/Default/";
        folders_.images = "/opt/kadrum/Images/";
        folders_.program = "/opt/kadrum/";
    }

    void Write(const std::string& folder, const std::string& name, const std::string& bytes) const {
        kd::test::WriteFile(fs::path(kd::Cp1251ToUtf8(folder + name)), bytes);
    }

    // Must stay ahead of root_, which is initialised from it, since members are built in
    // declaration order.
    const kd::test::TempFolder folder_{"kadrum-design"};
    const fs::path root_ = folder_.Path();
    HtmlFolders folders_;
};

TEST_F(DesignFilesTest, ChosenDesignFirstThenDefault) {
    Write(folders_.design, "pane_overview.xsl", W("<p>синий {kadrum}</p>"));
    Write(folders_.defaultDesign, "pane_overview.xsl", "default");
    Write(folders_.defaultDesign, "dlg_pairs.xsl", "<img src=\"{images}/x.gif\">");

    // The folder loses its closing slash when it replaces the placeholder: "/opt/kadrum/" becomes
    // "/opt/kadrum", and a template such as "{images}/x.gif" supplies its own slash.
    EXPECT_EQ(FindDesignFile("pane_overview.xsl", folders_), W("<p>синий /opt/kadrum</p>"));
    EXPECT_EQ(FindDesignFile("dlg_pairs.xsl", folders_), "<img src=\"/opt/kadrum/Images/x.gif\">");
    EXPECT_EQ(FindDesignFile("missing.htm", folders_), std::nullopt);
}

TEST_F(DesignFilesTest, AFileWithABrokenCommentOpenerIsRefused) {
    Write(folders_.design, "dlg_pairs.xsl", "<html><-- note --><body/></html>");
    Write(folders_.defaultDesign, "dlg_pairs.xsl", "default");
    // A proper comment earlier in the text does not excuse the bare "<--" at the end.
    Write(folders_.design, "refused.htm", "valid <!-- comment --> then <--");

    EXPECT_EQ(LoadDesignFile(kd::Cp1251ToUtf8(folders_.design + "dlg_pairs.xsl"), folders_), std::nullopt);
    // A refused file counts as absent, so the search goes on to the default design; refused.htm
    // has no copy there and gives nothing.
    EXPECT_EQ(FindDesignFile("dlg_pairs.xsl", folders_), "default");
    EXPECT_EQ(FindDesignFile("refused.htm", folders_), std::nullopt);

    Write(folders_.design, "comment.htm", "<!-- fine -->{template}");
    EXPECT_EQ(FindDesignFile("comment.htm", folders_), "<!-- fine -->" + folders_.design.substr(0, folders_.design.size() - 1));
}

TEST_F(DesignFilesTest, UnreadablePathsGiveNothing) {
    EXPECT_EQ(LoadDesignFile(root_ / "none.htm", folders_), std::nullopt);
    EXPECT_EQ(LoadDesignFile(root_, folders_), std::nullopt);
    Write(folders_.design, "empty.htm", "");
    // An empty file is still found: the result holds an empty string, unlike the nullopt of a
    // missing one.
    EXPECT_EQ(FindDesignFile("empty.htm", folders_), "");
}

} // namespace
