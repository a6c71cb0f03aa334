/*
 * Runs the first-start wizard from a script and checks what ends up in its context and in an
 * in-memory settings store. SetupWizardServices carries the settings, a save callback and the
 * function that runs the sheet; here that function hands the sheet to the DialogScript, so
 * SetupWizard::Run returns after the script has ended the dialog. The context is both input and
 * output: its categories and connection type preset the pages and are replaced by the choice when
 * the wizard finishes.
 */
#include "options/SetupWizard.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/radiobut.h>

#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "options/CKdPropertySheet.h"
#include "options/OptionsTexts.h"
#include "options/logic/SetupWizardContext.h"
#include "options/logic/SetupWizardFlow.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "views/logic/CKdFilter.h"

namespace {

using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;
namespace rs = RegistrySettings;

// The static_cast is unchecked, so shown must be the wizard's sheet itself, not one of its pages.
int PageId(wxWindow& shown) { return static_cast<CKdPropertySheet&>(shown).GetActivePage()->GetPageId(); }

wxCheckListBox& List(wxWindow& shown, const char* name)
{
    // Searches the active page, so the page with the list has to be showing when this is called.
    return XrcControl<wxCheckListBox>(name).In(*static_cast<CKdPropertySheet&>(shown).GetActivePage());
}

TEST(SetupWizardTest, TooManyCategoriesAndGenresAreAskedAboutAndFinishWritesTheChoice)
{
    CKdKernel kernel;
    const std::pair<std::uint8_t, const char*> categories[] = {
        {1, "Фильмы"}, {2, "Сериалы"}, {3, "Спорт"}, {4, "Новости"}, {10, "Детям"}, {12, "Музыка"}};
    for (const auto& [id, title] : categories)
        kernel.GetCategories().push_back(std::make_unique<CKdCategory>(id, W(title), "", "x", ""));
    // This one has no keywords and is missing from the list expected below.
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(20, W("Прочее"), "", "", ""));
    SetupWizardContext context;
    context.kernel = &kernel;
    context.categories = {1, 10, 4, 12};
    context.connectionType = 0;
    kd::MemorySettingsStore settings;
    int saved = 0;
    DialogScript script;
    SetupWizardServices services {&settings, [&] { ++saved; }, [&](CKdPropertySheet& sheet) { return script.Run(sheet); }};

    script.ExpectTitle("Первый запуск Kadrum")
        .Screenshot("setup-intro")
        .Press("ID_12324")
        .Do("the standard type is shown for a stored 0",
            [](wxWindow& shown) {
                ASSERT_EQ(PageId(shown), 263);
                EXPECT_TRUE(XrcControl<wxRadioButton>("ID_1328").In(shown).GetValue());
            })
        .Screenshot("setup-connection")
        .Click("ID_1329_LABEL")
        .Do("a click on its description chooses the redundant type",
            [](wxWindow& shown) { EXPECT_TRUE(XrcControl<wxRadioButton>("ID_1329").In(shown).GetValue()); })
        .Press("ID_12324")
        .Do("the categories with keywords, the preset ones ticked; tick them all",
            [](wxWindow& shown) {
                wxCheckListBox& list = List(shown, "ID_1022");
                std::vector<std::string> items;
                for (unsigned i = 0; i < list.GetCount(); ++i) {
                    items.push_back(list.GetString(i).utf8_string() + (list.IsChecked(i) ? "+" : "-"));
                    // Ticked after its preset state was recorded above; the other order would
                    // report a "+" for each entry.
                    list.Check(i);
                }
                // The entries are sorted by title. The preset ids 1, 10, 4 and 12 are ticked; 2
                // and 3, Сериалы and Спорт, are not.
                EXPECT_EQ(items, (std::vector<std::string> {"Детям+", "Музыка+", "Новости+", "Сериалы-", "Спорт-",
                                                             "Фильмы+"}));
            })
        .Screenshot("setup-categories")
        .Press("ID_12324")
        .ExpectMessage(U(SetupWizardFlow::CategoriesQuestion()), kIdNo)
        .Do("four genres", [](wxWindow& shown) {
            // No to the categories question goes on with six ticked; Yes to the genres question
            // below keeps the wizard on its page.
            ASSERT_EQ(PageId(shown), 250);
            for (unsigned i = 0; i < 4; ++i)
                List(shown, "ID_1296").Check(i);
        })
        .Screenshot("setup-genres")
        .Press("ID_12325")
        .ExpectMessage(U(SetupWizardFlow::GenresQuestion()), kIdYes)
        .Do("the ticks are kept", [](wxWindow& shown) {
            ASSERT_EQ(PageId(shown), 250);
            EXPECT_TRUE(List(shown, "ID_1296").IsChecked(3));
            // Three ticks are left, which Finish accepts without a question; four made it ask.
            List(shown, "ID_1296").Check(3, false);
        })
        .Press("ID_12325");

    ASSERT_TRUE(SetupWizard::Run(nullptr, context, services));
    EXPECT_EQ(context.connectionType, 3);
    // The ids follow the order of the titles in the list: Детям 10, Музыка 12, Новости 4, Сериалы
    // 2, Спорт 3, Фильмы 1.
    EXPECT_EQ(context.categories, (std::vector<std::uint8_t> {10, 12, 4, 2, 3, 1}));
    // Биографические, Боевики, Вестерны.
    EXPECT_EQ(context.genres, (std::vector<std::uint8_t> {2, 3, 4}));
    EXPECT_EQ(rs::ConnectionType.Read(settings), 3);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(CKdFilter::LoadListFromRegistry(settings, CKdFilter::kViewSection).empty());
}

TEST(SetupWizardTest, CancelWritesNothing)
{
    SetupWizardContext context;
    kd::MemorySettingsStore settings;
    DialogScript script;
    SetupWizardServices services {&settings, {}, [&](CKdPropertySheet& sheet) { return script.Run(sheet); }};
    script.Press("wxID_CANCEL").ExpectMessage(options_texts::kSetupCancelQuestion, kIdYes);
    EXPECT_FALSE(SetupWizard::Run(nullptr, context, services));
    EXPECT_FALSE(settings.HasValue(rs::kConnections, "ConnectionType"));
}

} // namespace
