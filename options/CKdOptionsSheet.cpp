/*
 * Assembles the options dialog in its constructor: it creates the pages in a fixed order, hands
 * them to the base sheet and then sets the tree's images. The pages share the one OptionsServices
 * object by reference. PageLayouts repeats the same pages in the same order, so a page added to
 * the dialog belongs in both lists.
 */
#include "options/CKdOptionsSheet.h"

#include <wx/artprov.h>

#include "options/CKdOptionsBasesPage.h"
#include "options/CKdOptionsColorsPage.h"
#include "options/CKdOptionsEventsPage.h"
#include "options/CKdOptionsGeneralPage.h"
#include "options/CKdOptionsGridPage.h"
#include "options/CKdOptionsProxyPage.h"
#include "options/CKdOptionsSoundsPage.h"
#include "options/CKdOptionsThreadsPage.h"
#include "options/CKdOptionsUpdatesPage.h"
#include "options/CKdOptionsViewsPage.h"
#include "options/OptionsTexts.h"
#include "ui/CommandIds.h"
#include "ui/KadrumArt.h"

namespace {

// Used for both image sources, so the two tree images are requested at one size, 16 by 16.
constexpr int kTreeImageSize = 16;

} // namespace

CKdOptionsSheet::CKdOptionsSheet(wxWindow* parent, OptionsServices& services)
    : CKdTreePropertySheet(options_texts::kOptionsTitle, options_texts::kOptionsHelpTopic, parent)
{
    // Each unique_ptr passes ownership of its page to the sheet. A page whose caption is a parent
    // in the tree precedes its children, as "Общие" does "Общие::Базы" and "События" does
    // "События::Звуки".
    AddPage(std::make_unique<CKdOptionsGeneralPage>(services));
    AddPage(std::make_unique<CKdOptionsBasesPage>(services));
    AddPage(std::make_unique<CKdOptionsThreadsPage>(services));
    AddPage(std::make_unique<CKdOptionsProxyPage>(services));
    AddPage(std::make_unique<CKdOptionsUpdatesPage>(services));
    AddPage(std::make_unique<CKdOptionsEventsPage>(services));
    AddPage(std::make_unique<CKdOptionsSoundsPage>(services));
    AddPage(std::make_unique<CKdOptionsViewsPage>(services));
    AddPage(std::make_unique<CKdOptionsGridPage>(services));
    AddPage(std::make_unique<CKdOptionsColorsPage>(services));
    SetTreeImages(KadrumArt::ToolbarBitmap(kCmdOptions, kTreeImageSize),
                  wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(kTreeImageSize, kTreeImageSize)));
}

// Being static, this needs neither a sheet nor the services; it only collects what each page class
// reports about its controls.
std::vector<XrcLayout> CKdOptionsSheet::PageLayouts()
{
    return {CKdOptionsGeneralPage::LayoutLookups(), CKdOptionsBasesPage::LayoutLookups(),
            CKdOptionsThreadsPage::LayoutLookups(), CKdOptionsProxyPage::LayoutLookups(),
            CKdOptionsUpdatesPage::LayoutLookups(), CKdOptionsEventsPage::LayoutLookups(),
            CKdOptionsSoundsPage::LayoutLookups(),  CKdOptionsViewsPage::LayoutLookups(),
            CKdOptionsGridPage::LayoutLookups(),    CKdOptionsColorsPage::LayoutLookups()};
}
