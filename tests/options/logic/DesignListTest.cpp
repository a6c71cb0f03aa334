#include "options/logic/DesignList.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

std::string Design(const char* title, const char* directory)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Design><Title>") + title +
           "</Title><Directory>" + directory + "</Directory></Design>";
}

TEST(DesignListTest, OffersTheUsableDesignsByTitleAndFindsTheStoredOne)
{
    const kd::test::TempFolder folder;
    folder.Write("Default.kdz", Design("Стандартный", "default"));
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
    EXPECT_EQ(DesignList::Read(folder.Path() / "absent").IndexOf("default.kdz"), -1);
}

} // namespace
