/*
 * Checks that the XRC layouts contain the controls that sheets and pages look up by id. The first
 * test collects the lookups that the sheet and wizard classes report themselves, the second lists
 * those of the test pages by hand, and both pass them to CheckXrcLayouts with the folder of the
 * layout files.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogs/CKdBannerCtrl.h"

#include "options/CKdOptionsSheet.h"
#include "options/CKdPropertySheet.h"
#include "options/DuplicatesWizard.h"
#include "options/UpdateWizard.h"
#include "options/CKdTreePropertySheet.h"
#include "options/NewDatabaseWizard.h"
#include "options/SetupWizard.h"
#include "tests/options/TestPages.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/XrcLayoutCheck.h"

namespace {

TEST(SheetLayoutsTest, EveryLayoutHasTheControlsItsSheetLooksUp)
{
    std::vector<XrcLayout> layouts = CKdOptionsSheet::PageLayouts();
    // Elements of an initializer list are const, so the vectors are taken by value; the copy can
    // then be moved from.
    for (std::vector<XrcLayout> wizard : {DuplicatesWizard::LayoutLookups(), UpdateWizard::LayoutLookups()})
        for (XrcLayout& layout : wizard)
            layouts.push_back(std::move(layout));
    layouts.push_back(CKdPropertySheet::LayoutLookups());
    layouts.push_back(CKdTreePropertySheet::LayoutLookups());
    for (XrcLayout& page : NewDatabaseWizard::LayoutLookups())
        layouts.push_back(std::move(page));
    for (XrcLayout& page : SetupWizard::LayoutLookups())
        layouts.push_back(std::move(page));
    kd::test::CheckXrcLayouts(KADRUM_SOURCE_DIR "/options/xrc", layouts);
}

TEST(SheetLayoutsTest, TheTestPagesHaveTheirControls)
{
    const XrcLookup banner = kBannerControl;
    const XrcLookup number = XrcControl<wxTextCtrl>("ID_90110");
    // The test pages share a loader and the root class wxPanel, so they differ here by name and
    // controls. A control newly used in TestPages.cpp has to be added to this list by hand.
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        return XrcLayout {&LoadTestPagesXrc, name, "wxPanel", std::move(controls)};
    };
    kd::test::CheckXrcLayouts(KADRUM_SOURCE_DIR "/tests/options/xrc",
                              {page("dlg_90001", {banner, XrcControl<wxTextCtrl>("ID_90011")}),
                               page("dlg_90002", {banner, XrcControl<wxCheckBox>("ID_90021")}),
                               page("dlg_90003", {banner}), page("dlg_90101", {number}), page("dlg_90102", {number}),
                               page("dlg_90103", {number}), page("dlg_90104", {number})});
}

} // namespace
