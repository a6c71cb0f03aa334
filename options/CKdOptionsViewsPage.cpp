/*
 * Offers the designs found in a folder, two window layouts and two bar switches. The list read in
 * OnInitDialog is kept in designs_, because OnApply uses the position chosen in the control as an
 * index into it. OnApply checks the design before it writes anything, then stores the design, the
 * flags and the layout; the flags go through the base page.
 */
#include "options/CKdOptionsViewsPage.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "options/OptionsTexts.h"
#include "platform/text/Cp1251.h"
#include "ui/KadrumArt.h"
#include "ui/WxText.h"

namespace rs = RegistrySettings;

namespace {

const XrcControl<wxChoice> kDesign {"ID_1205"};
const XrcControl<wxRadioButton> kLayouts[] = {XrcControl<wxRadioButton>("ID_1121"),
                                              XrcControl<wxRadioButton>("ID_1122")};
const XrcControl<wxStaticBitmap> kPictures[] = {XrcControl<wxStaticBitmap>("ID_LAYOUT_PICTURE_0"),
                                                XrcControl<wxStaticBitmap>("ID_LAYOUT_PICTURE_1")};

const CKdOptionsPage::Flag kFlags[] = {
    {XrcControl<wxCheckBox>("ID_1054"), rs::MainToolBarOn},
    {XrcControl<wxCheckBox>("ID_1055"), rs::StatusBarOn},
};

} // namespace

CKdOptionsViewsPage::CKdOptionsViewsPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Общие::Экран", services, {}, kFlags)
{
}

void CKdOptionsViewsPage::OnInitDialog()
{
    designs_ = DesignList::Read(kd::Cp1251ToUtf8(services_.designFolder));
    wxChoice& design = Control(kDesign);
    for (const DesignList::Design& entry : designs_.GetDesigns())
        design.Append(ToWx(entry.title));
    // A stored design that is not in the list leaves nothing selected; OnApply then refuses until
    // the user chooses one.
    const int selected = designs_.IndexOf(rs::Template.Read(services_.settings));
    if (selected >= 0)
        design.SetSelection(selected);
    // Any stored value other than 0 counts as layout 1, so the index stays within the two buttons.
    const int layout = rs::ViewStyle.Read(services_.settings) == 0 ? 0 : 1;
    Control(kLayouts[layout]).SetValue(true);
    for (int style = 0; style < 2; ++style)
        Control(kPictures[style]).SetBitmap(KadrumArt::LayoutBitmap(style));
    CKdOptionsStorePage::OnInitDialog();
}

bool CKdOptionsViewsPage::OnApply()
{
    const int selected = Control(kDesign).GetSelection();
    if (!designs_.IsEmpty() && selected == wxNOT_FOUND)
        return Refuse(options_texts::kNeedDesign, Control(kDesign));
    // With no design to choose the stored one stays.
    if (selected != wxNOT_FOUND)
        rs::Template.Write(services_.settings, designs_.GetDesigns()[static_cast<std::size_t>(selected)].fileName);
    const std::int32_t layout = Control(kLayouts[0]).GetValue() ? 0 : 1;
    // The comparison needs the old setting, so it comes before the write below.
    if (layout != rs::ViewStyle.Read(services_.settings))
        ShowMessageBox(kd::Utf8ToCp1251(options_texts::kNewLayoutNotice), kMbIconInformation);
    // The base has no numbers here that could refuse, only the two flags.
    CKdOptionsStorePage::OnApply();
    rs::ViewStyle.Write(services_.settings, layout);
    return true;
}

XrcLayout CKdOptionsViewsPage::LayoutLookups()
{
    return Layout("dlg_166", {}, kFlags, {kDesign, kLayouts[0], kLayouts[1], kPictures[0], kPictures[1]});
}
