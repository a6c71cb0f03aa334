/*
 * Checks the model behind the choice of sources that are loaded automatically. It is built from
 * the kernel and the stored connection type, sorts sources and advisers into categories, and keeps
 * the user's switches to itself until Apply writes them to the kernel and the settings. Switching
 * a source by hand can turn the mode into the user's own choice, while choosing a mode rebuilds
 * the lists from each source's connection policy. Questions to the user go through a callback, so
 * a test can answer them and count them.
 */
#include "dialogs/logic/SourceSelection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/DialogTexts.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/dialogs/DialogKernel.h"

namespace {

using kd::test::DialogKernel;
using kd::test::TestSource;
using kd::test::U;
using kd::test::W;
using Category = SourceSelection::Category;

constexpr std::uint16_t kOnlineListings = KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES | KD_DATA_ONLINE;

// "Экран" is needed and loads both; "Архив" is offline; "Дальний" is online
// but not needed; "Орвело & Co" brings reviews; "Снятый" is withdrawn.
class SourceSelectionTest : public ::testing::Test {
protected:
    // The references are bound to sources that world creates here, so world has to be declared
    // before them: members are initialised in order of declaration.
    SourceSelectionTest()
        : screen(world.Source("EKRN", "Экран", kOnlineListings)),
          archive(world.Source("ARHV", "Архив", KD_DATA_PROGRAMS | KD_DATA_OFFLINE)),
          far(world.Source("DALN", "Дальний", KD_DATA_PROGRAMS | KD_DATA_ONLINE)),
          reviews(world.Source("ORVL", "Орвело & Co", KD_DATA_REVIEWS | KD_DATA_ONLINE)),
          gone(world.Source("GONE", "Снятый", kOnlineListings))
    {
        // The auto-load value is a set of bits: 1 for programmes, 2 for announcements and 4 for
        // reviews. So 3 switches on both listing kinds.
        screen.SetAutoLoad(3);
        archive.SetAutoLoad(1);
        archive.SetNeedsRun(0);
        far.SetAutoLoad(0);
        far.SetNeedsRun(0);
        reviews.SetAutoLoad(4);
        // A rating of 0 marks the source as withdrawn, and it must then appear in no category
        // although its data types would fit.
        gone.SetRating(0);
        world.Adviser(1, "Кино недели", true);
        world.Adviser(2, "Для всей семьи", false);
    }

    // Gives each entry as its title and its two picture numbers, normal and selected, in the
    // model's order.
    std::vector<std::string> Listed(const SourceSelection& model, Category category)
    {
        std::vector<std::string> titles;
        for (const auto& entry : model.GetEntries(category)) {
            const SourceSelection::Images images = model.ImagesOf(entry);
            titles.push_back(U(entry.title) + " " + std::to_string(images.normal) + "," +
                             std::to_string(images.selected));
        }
        return titles;
    }

    // Answers no to any question. A change that succeeds with it cannot have depended on the
    // user's consent.
    static bool Never(const char*) { return false; }

    DialogKernel world;
    TestSource& screen;
    TestSource& archive;
    TestSource& far;
    TestSource& reviews;
    TestSource& gone;
};

TEST_F(SourceSelectionTest, CategoriesListTheSourcesWithTheirListsPictures)
{
    const SourceSelection model(world.kernel, 2);
    using Titles = std::vector<std::string>;
    // A source that is loaded has two different pictures, one that is not has the same picture
    // twice. "Снятый" is missing, and the titles are sorted.
    EXPECT_EQ(Listed(model, Category::Programmes), (Titles {"Архив 4,4", "Дальний 4,4", "Экран 2,3"}));
    EXPECT_EQ(Listed(model, Category::Reviews), (Titles {"Орвело & Co 5,6"}));
    EXPECT_EQ(Listed(model, Category::Advices), (Titles {"Для всей семьи 10,10", "Кино недели 8,9"}));
    EXPECT_FALSE(model.LoadsProgrammes(archive)) << "switched on but neither needed nor accepted";

    const auto& programmes = model.GetEntries(Category::Programmes);
    // Entry 0 is "Архив": an offline source shows its boxes but they cannot be changed. Entry 2 is
    // "Экран", online with both boxes ticked.
    const auto offline = model.BoxesFor(Category::Programmes, &programmes[0]);
    EXPECT_TRUE(offline.programmes.shown && !offline.programmes.enabled && !offline.announcements.enabled);
    const auto online = model.BoxesFor(Category::Programmes, &programmes[2]);
    EXPECT_TRUE(online.programmes.enabled && online.programmes.checked && online.announcements.checked);
    EXPECT_FALSE(online.general.shown);
    // A null entry stands for the category node itself, whose general box is visible but can be
    // neither used nor ticked.
    const auto node = model.BoxesFor(Category::Reviews, nullptr);
    EXPECT_TRUE(node.general.shown && !node.general.enabled && !node.general.checked);
    EXPECT_EQ(node.text, SourceSelection::GeneralText::Data);
}

TEST_F(SourceSelectionTest, TheSummaryListsTheActiveSourcesEscaped)
{
    SourceSelection model(world.kernel, 2);
    // "Дальний" is not needed, so it enters the summary only because the callback agrees. Only its
    // programmes are switched on, hence the shorter value.
    model.SetProgrammes(far, true, [](const char*) { return true; });
    EXPECT_EQ(U(model.SummaryXml(Category::Programmes)),
              "<Data>\n  <Pairs Title=\"Список активных источников\">\n"
              "    <Pair>\n      <Title>Дальний</Title>\n      <Value>программы</Value>\n    </Pair>\n"
              "    <Pair>\n      <Title>Экран</Title>\n      <Value>программы и анонсы</Value>\n    </Pair>\n"
              "  </Pairs>\n</Data>");
    const std::string reviewSummary = U(model.SummaryXml(Category::Reviews));
    // The ampersand in the title has to be escaped, or the summary would not be well-formed XML.
    EXPECT_NE(reviewSummary.find("<Title>Орвело &amp; Co</Title>\n      <Value>рецензии и описания</Value>"),
              std::string::npos)
        << reviewSummary;
    EXPECT_NE(U(model.SummaryXml(Category::Advices)).find("<Title>Кино недели</Title>"), std::string::npos);
}

TEST_F(SourceSelectionTest, ANotNeededSourceAsksAndTurnsTheModeIntoOwnChoice)
{
    SourceSelection model(world.kernel, 2);
    std::vector<std::string> asked;
    // The first answer is no and must leave list and mode as they were. The same question then
    // comes again, so asked ends up with two equal texts.
    EXPECT_FALSE(model.SetProgrammes(far, true, [&](const char* question) {
        asked.push_back(question);
        return false;
    }));
    EXPECT_FALSE(model.LoadsProgrammes(far));
    EXPECT_EQ(model.GetConnectionType(), 2) << "a refusal changes nothing";
    EXPECT_TRUE(model.SetProgrammes(far, true, [&](const char* question) {
        asked.push_back(question);
        return true;
    }));
    EXPECT_EQ(asked, (std::vector<std::string> {dialog_texts::kNotNeededProgrammes, dialog_texts::kNotNeededProgrammes}));
    EXPECT_TRUE(model.IsAccepted(far));
    // The changed list no longer follows mode 2, so the type becomes the own choice, which is
    // entry 0 in the mode list.
    EXPECT_EQ(model.GetConnectionType(), SourceSelection::kOwnChoice);
    EXPECT_EQ(model.GetModeEntry(), 0u);
    // A needed source asks nothing; reviews and recommendations keep the mode.
    EXPECT_TRUE(model.SetAnnouncements(screen, false, Never));
    model.SetReviews(reviews, false);
    EXPECT_EQ(model.GetModeEntry(), 0u);

    kd::MemorySettingsStore settings;
    model.Apply(settings);
    // The user's consent is stored as a bit beside the programme bit, so the source counts as
    // accepted although it is not needed.
    EXPECT_EQ(far.GetAutoLoad(), 1 | CKdExpert::kAutoLoadAccepted);
    // Screen started at 3; without the announcement bit, 2, it keeps 1.
    EXPECT_EQ(screen.GetAutoLoad(), 1);
    EXPECT_EQ(reviews.GetAutoLoad(), 0);
    // The old value 1 is not carried over: the model did not count this source as loaded, so Apply
    // writes 0.
    EXPECT_EQ(archive.GetAutoLoad(), 0) << "rebuilt as a whole";
    EXPECT_EQ(world.kernel.GetAdvisers()[0]->GetAutoLoad(), 1);
    EXPECT_EQ(settings.GetNumber("Settings\\Connections", "ConnectionType", 0), 4);
}

TEST_F(SourceSelectionTest, TheModeRebuildsTheListsByTheRuleOfTheKernelsConnectionType)
{
    // Each triple value in every group, by connection type: the top bit only
    // in mode 3, the middle one in modes 2 and 3, the low one always.
    struct Case {
        unsigned triple;
        bool loads[3]; // types 1, 2, 3
    };
    // The highest set bit decides. Triple 5 is 4 + 1, yet it loads in type 3 only, and triple 3 is
    // 2 + 1 and starts with type 2. Triple 0 never loads.
    const Case cases[] = {
        {0, {false, false, false}}, {1, {true, true, true}},   {2, {false, true, true}},  {3, {false, true, true}},
        {4, {false, false, true}},  {5, {false, false, true}}, {6, {false, false, true}}, {7, {false, false, true}},
    };
    TestSource& all = world.Source("ALLS", "Все", kOnlineListings | KD_DATA_REVIEWS);
    for (const Case& c : cases) {
        // The policy holds three groups of three bits: programmes at shift 0, announcements at 3,
        // reviews at 6. The result has one bit for each group, so shift / 3 picks it.
        for (int shift = 0; shift < 9; shift += 3) {
            all.SetConnectionPolicy(static_cast<std::uint16_t>(c.triple << shift));
            for (int type = 1; type <= 3; ++type) {
                const bool loads = c.loads[type - 1];
                EXPECT_EQ((all.AutoLoadByPolicy(type) >> (shift / 3)) & 1, loads ? 1 : 0)
                    << "triple " << c.triple << " group " << shift / 3 << " type " << type;

                // The model starts in a type other than the one under test, so ChooseMode has a
                // real change to make.
                SourceSelection model(world.kernel, type == 1 ? 2 : 1);
                // Entries 1 to 3 of the mode list match the types of the same number; entry 0 is
                // the own choice.
                ASSERT_TRUE(model.ChooseMode(static_cast<std::size_t>(type), [](const char*) { return true; }));
                const bool listed = shift == 0   ? model.LoadsProgrammes(all)
                                    : shift == 3 ? model.LoadsAnnouncements(all)
                                                 : model.LoadsReviews(all);
                EXPECT_EQ(listed, loads) << "triple " << c.triple << " group " << shift / 3 << " type " << type;
            }
        }
    }
}

TEST_F(SourceSelectionTest, StoredModesOutsideTheListCountAsStandard)
{
    struct Case {
        std::int32_t stored;
        int type;
        std::size_t entry;
    };
    // Stored 4 is valid and maps to entry 0. Values outside 1 to 4, here 0, 5 and -1, become type
    // 2.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 0}, {0, 2, 2}, {5, 2, 2}, {-1, 2, 2}};
    for (const Case& c : cases) {
        const SourceSelection model(world.kernel, c.stored);
        EXPECT_EQ(model.GetConnectionType(), c.type) << c.stored;
        EXPECT_EQ(model.GetModeEntry(), c.entry) << c.stored;
    }
}

TEST_F(SourceSelectionTest, ARefusedModeChangeBringsTheModeInForceBack)
{
    SourceSelection model(world.kernel, 2);
    EXPECT_FALSE(model.ChooseMode(3, Never));
    // The entry has to go back as well as the lists, or the dialog would show a mode that is not
    // in force.
    EXPECT_EQ(model.GetModeEntry(), 2u);
    EXPECT_TRUE(model.LoadsProgrammes(screen));
    EXPECT_TRUE(model.ChooseMode(0, Never)) << "the own choice asks nothing";
    // Entry 0 leaves the type at 2, as no source was switched by hand. Apply still writes 4, so
    // the own choice is what gets stored.
    EXPECT_EQ(model.GetConnectionType(), 2);
    kd::MemorySettingsStore settings;
    model.Apply(settings);
    EXPECT_EQ(settings.GetNumber("Settings\\Connections", "ConnectionType", 0), 4);
}

} // namespace
