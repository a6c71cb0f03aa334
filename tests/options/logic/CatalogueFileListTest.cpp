/*
 * Checks how a folder of catalogue files becomes a list of titled items, and how check marks are
 * translated to file paths and back. Read asks an ExchangeFileSource for the titles, so a fake
 * with a fixed map decides which files load. Checked turns stored paths into one state per item,
 * and Chosen turns such states into paths, both in the order of GetItems.
 */
#include "options/logic/CatalogueFileList.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// Titles by file name; a name it does not know does not load.
class TitledFiles : public ExchangeFileSource {
public:
    explicit TitledFiles(std::map<std::string, std::string> titles) : titles_(std::move(titles)) {}
    std::optional<std::string> ReadTitle(const std::string& path) const override
    {
        const auto it = titles_.find(std::filesystem::path(path).filename().string());
        if (it == titles_.end())
            return std::nullopt;
        return it->second;
    }
    bool LoadInto(const std::string&, Lists&) const override { return false; }

private:
    std::map<std::string, std::string> titles_;
};

TEST(CatalogueFileListTest, FilesThatLoadWithATitleAreListedByTitleAndTheFirstOfATitleIsChosen)
{
    const kd::test::TempFolder folder;
    for (const char* name : {"b.kdc", "a.kdc", "c.KDC", "d.kdc", "e.kdc", "notes.txt"})
        folder.Write(name, "x");
    std::filesystem::create_directory(folder.Path() / "f.kdc");
    // e.kdc is missing from the map and so does not load. f.kdc and notes.txt do have titles, so
    // only being a folder and having another extension keep them out.
    const TitledFiles source({{"a.kdc", W("Хиты")},
                              {"b.kdc", W("Хиты")},
                              {"c.KDC", W("Арт-хаус")},
                              {"d.kdc", ""},  // no title
                              {"f.kdc", W("Папка")},
                              {"notes.txt", W("Заметки")}});
    const std::string root = folder.Path().string() + "/";
    const CatalogueFileList list = CatalogueFileList::Read(root, source);

    std::vector<std::string> shown;
    for (const auto& item : list.GetItems())
        shown.push_back(kd::test::U(item.title) + " " + std::filesystem::path(item.path).filename().string());
    // Items with equal titles are ordered by file, which puts a.kdc before b.kdc.
    EXPECT_EQ(shown, (std::vector<std::string> {"Арт-хаус c.KDC", "Хиты a.kdc", "Хиты b.kdc"}));

    // A stored path with no item, here x.kdc, is ignored.
    EXPECT_EQ(list.Checked({root + "b.kdc", root + "x.kdc"}), (std::vector<bool> {false, false, true}));
    // Either item of a title chooses the first file of that title.
    EXPECT_EQ(list.Chosen({true, false, true}), (std::vector<std::string> {root + "c.KDC", root + "a.kdc"}));
    EXPECT_TRUE(CatalogueFileList::Read(root + "missing/", source).GetItems().empty());
}

} // namespace
