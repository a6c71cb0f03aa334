// The view and export filters in the settings file: exported and imported
// whole, checked against the kernel, and a file with one refused filter
// changes nothing.

#include "shell/FilterListXml.h"

#include <gtest/gtest.h>

#include "shell/SettingsImport.h"
#include "tests/shell/SettingsSet.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace {

using kd::test::RecordingMessageBox;
using kd::test::SettingsSet;
using kd::test::W;

// Every value below the section, one "name=value" line each.
std::string DumpSection(const kd::SettingsStore& store, std::string_view section)
{
    std::string out;
    // A value without text falls back to its number written as text, so both kinds appear in the
    // dump. The lines follow the order in which the store lists the names.
    for (const std::string& name : store.EnumerateValues(section))
        out += name + "=" + store.GetString(section, name, std::to_string(store.GetNumber(section, name, 0))) + "\n";
    return out;
}

class FilterListXmlTest : public ::testing::Test {
protected:
    // A set whose kernel also holds category 10, beyond the number of its
    // categories.
    struct FilterSet {
        explicit FilterSet(const kd::SecretProtector& protector) : set(protector), filters(&set.Kernel())
        {
            set.Kernel().GetCategories().push_back(std::make_unique<CKdCategory>(10, W("Сериал"), W("Сериалы"), "", ""));
            // The model keeps the address of a member of this struct, so a FilterSet must stay
            // where it was built and not be copied.
            set.model.filters = &filters;
        }
        // The set comes before the filters because they are constructed with the address of its
        // kernel.
        SettingsSet set;
        FilterListXml filters;
    };

    // The key file lies inside the folder, so the folder must exist before the protector is built
    // and go after it.
    kd::test::TempFolder folder_ {"kadrum-filter-xml"};
    kd::SecretProtector protector_ {folder_.Path() / "secret.key"};
};

TEST_F(FilterListXmlTest, ExportedFiltersComeBackWhole)
{
    FilterSet source(protector_);
    const std::vector<std::uint8_t> genres {10};
    // The ids are deliberately not in ascending order, so an export or import that sorted them
    // would show up in the comparison.
    const std::vector<std::uint8_t> categories {10, 2};
    ASSERT_EQ(CreateDefaultViewFilters(source.set.store, &source.set.Kernel(), &genres, &categories), 8);
    // The semicolons in the title and in the pattern have to survive both the store and the XML,
    // where splitting the text at them would change the filter.
    CKdFilter exported(W("Экспорт; вечер"));
    exported.Channels() = {1};
    exported.Patterns() = {W("новости; спорт")};
    CKdFilter::SaveListToRegistry(source.set.store, CKdFilter::kExportSection, {exported});
    const std::string file = source.set.Export();
    // The file carries the category's name beside its id. The name comes from the kernel entry
    // that FilterSet adds.
    EXPECT_NE(file.find(W("<Category ID=\"10\">Сериал</Category>")), std::string::npos);

    FilterSet target(protector_);
    // The same file goes into one set with both values of the flag, and the comparison covers the
    // result of the two imports together.
    ASSERT_TRUE(target.set.Import(file, false));
    ASSERT_TRUE(target.set.Import(file, true));
    for (const std::string_view section : {CKdFilter::kViewSection, CKdFilter::kExportSection})
        EXPECT_EQ(DumpSection(target.set.store, section), DumpSection(source.set.store, section)) << section;
}

TEST_F(FilterListXmlTest, ARefusedFilterRefusesTheFileAndChangesNothing)
{
    struct Case {
        const char* what;
        const char* filter;
    };
    // Each entry has a single defect: a missing title, an id outside the accepted values, a
    // category the kernel does not hold, or text in place of a number. Category 3 is refused while
    // category 10, added by FilterSet, passes in the filter named "fine".
    const Case cases[] = {
        {"an empty title", "<Filter Title=\"\"/>"},
        {"status 9", "<Filter Title=\"a\"><Statuses Include=\"1\"><Status ID=\"9\"/></Statuses></Filter>"},
        {"state 227", "<Filter Title=\"a\"><States Include=\"1\"><State ID=\"227\"/></States></Filter>"},
        {"an unknown category", "<Filter Title=\"a\"><Categories Include=\"1\"><Category ID=\"3\"/></Categories></Filter>"},
        {"\"abc\" as id", "<Filter Title=\"a\"><Ratings Include=\"1\"><Rating ID=\"abc\"/></Ratings></Filter>"},
    };
    // Export filters that are fine, then the view filter of the case.
    const auto file = [](const std::string& filter) {
        // The good filters precede the bad one on purpose. An import that stored filters while
        // reading would already have written "fine" and "ok" before meeting the defect.
        return "<?xml version=\"1.0\"?><Settings><Personal><ExportFilters>"
               "<Filter Title=\"fine\"><Categories Include=\"1\"><Category ID=\"10\"/></Categories>"
               "</Filter></ExportFilters><ViewFilters><Filter Title=\"ok\"/>" +
               filter + "</ViewFilters></Personal></Settings>";
    };
    for (const Case& c : cases) {
        FilterSet target(protector_);
        // The store starts with filters in it, so an import that cleared the old list before
        // checking the file would also be caught.
        CreateDefaultViewFilters(target.set.store, nullptr, nullptr, nullptr);
        const std::string before = target.set.Dump();
        RecordingMessageBox box;
        EXPECT_FALSE(SettingsImport(target.set.model, {}).Run(folder_.Write("settings.xml", file(c.filter)))) << c.what;
        // A refused file gives one message, not one for each filter or list.
        ASSERT_EQ(box.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(box.Boxes().front().style, 16u) << c.what;
        // The dump covers the whole set and not just the two filter sections.
        EXPECT_EQ(target.set.Dump(), before) << c.what;
    }
    // The same file with a good last filter is accepted, so the refusals above come from the
    // defects and not from the frame around them. It holds "ok" and "b" for the view and "fine"
    // for the export, hence 2 and 1.
    FilterSet target(protector_);
    RecordingMessageBox box;
    EXPECT_TRUE(SettingsImport(target.set.model, {}).Run(folder_.Write("settings.xml", file("<Filter Title=\"b\"/>"))));
    EXPECT_EQ(CKdFilter::CountInRegistry(target.set.store, CKdFilter::kViewSection), 2);
    EXPECT_EQ(CKdFilter::CountInRegistry(target.set.store, CKdFilter::kExportSection), 1);
}

TEST_F(FilterListXmlTest, ImportedViewFiltersReplaceTheListAndLeaveTheExportFilters)
{
    FilterSet target(protector_);
    CreateDefaultViewFilters(target.set.store, nullptr, nullptr, nullptr);
    CreateDefaultExportFilters(target.set.store);
    // Taken before the import. The file has no export list at all, and a missing list must leave
    // the stored one as it is, not empty it.
    const std::string exportFilters = DumpSection(target.set.store, CKdFilter::kExportSection);
    ASSERT_TRUE(target.set.Import("<?xml version=\"1.0\"?><Settings><Personal><ViewFilters><Filter Title=\"one\" "
                                  "MovieMode=\"1\"><Categories Include=\"1\"><Category ID=\"10\"/></Categories>"
                                  "</Filter></ViewFilters></Personal></Settings>",
                                  true));
    const std::vector<CKdFilter> views = CKdFilter::LoadListFromRegistry(target.set.store, CKdFilter::kViewSection);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].GetTitle(), "one");
    EXPECT_EQ(views[0].Categories(), std::vector<std::uint8_t> {10});
    // The old list was longer than the new one. Loading a single filter would not reveal values
    // left over from the former entries, so one of them is looked up by name.
    EXPECT_FALSE(target.set.store.HasValue(CKdFilter::kViewSection, "Filter001Title"));
    EXPECT_EQ(DumpSection(target.set.store, CKdFilter::kExportSection), exportFilters);
}

} // namespace
