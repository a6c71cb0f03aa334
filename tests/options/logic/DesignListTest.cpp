/*
 * Checks which template files of a folder are offered as designs and how a stored file name is
 * found among them. Read takes title and directory from each XML file, leaves out what it cannot
 * use and sorts the rest by title. IndexOf then gives a position in that sorted list.
 */
#include "options/logic/DesignList.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

// The arguments are pasted in unescaped, so they must be valid XML text.
std::string Design(const char* title, const char* directory)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Design><Title>") + title +
           "</Title><Directory>" + directory + "</Directory></Design>";
}

TEST(DesignListTest, OffersTheUsableDesignsByTitleAndFindsTheStoredOne)
{
    const kd::test::TempFolder folder;
    folder.Write("Default.kdz", Design("Стандартный", "default"));
    // The title loses its outer blanks and the file name is kept in lower case, so this becomes
    // "blue.kdz".
    folder.Write("blue.KDZ", Design(" Голубой ", "blue"));
    folder.Write("untitled.kdz", Design("  ", "x"));
    folder.Write("nofolder.kdz", "<Design><Title>Без папки</Title></Design>");
    folder.Write("broken.kdz", "<Design><Title>");
    folder.Write("other.xml", Design("Чужой", "other"));
    std::filesystem::create_directories(folder.Path() / "folder.kdz");

    const DesignList list = DesignList::Read(folder.Path());
    using kd::test::W;
    EXPECT_EQ(list.GetDesigns(), (std::vector<DesignList::Design> {{W("Голубой"), "blue.kdz"},
                                                                    {W("Стандартный"), "default.kdz"}}));
    EXPECT_EQ(list.IndexOf("DEFAULT.kdz"), 1);
    EXPECT_EQ(list.IndexOf("untitled.kdz"), 0) << "an unusable template selects the first";
    // With no designs at all there is no first one to fall back on, hence -1.
    EXPECT_EQ(DesignList::Read(folder.Path() / "absent").IndexOf("default.kdz"), -1);
}

TEST(DesignListTest, ADesignFileReadsNoOtherFileAndExpandsNoDeclaredEntity)
{
    const kd::test::TempFolder folder;
    const std::filesystem::path secret = folder.Write("secret.txt", "SECRET");
    folder.Write("outside.kdz", "<?xml version=\"1.0\"?><!DOCTYPE Design [<!ENTITY x SYSTEM \"file://"
                                    + secret.string() + "\">]><Design><Title>A&x;</Title><Directory>a</Directory></Design>");
    folder.Write("inside.kdz", "<?xml version=\"1.0\"?><!DOCTYPE Design [<!ENTITY y \"YYYY\">]>"
                               "<Design><Title>B&y;</Title><Directory>b</Directory></Design>");
    const DesignList list = DesignList::Read(folder.Path());
    // The loop also holds when Read leaves such a file out altogether; what counts is that neither
    // the other file's text nor the entity's value turns up in a title.
    for (const DesignList::Design& design : list.GetDesigns()) {
        EXPECT_EQ(design.title.find("SECRET"), std::string::npos) << design.title;
        EXPECT_EQ(design.title.find("YYYY"), std::string::npos) << design.title;
    }
}

} // namespace
