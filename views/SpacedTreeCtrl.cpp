#include "views/SpacedTreeCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(SpacedTreeCtrl, wxTreeCtrl);

SpacedTreeCtrl::SpacedTreeCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    RaiseRows();
}

bool SpacedTreeCtrl::SetFont(const wxFont& font)
{
    const bool changed = wxTreeCtrl::SetFont(font);
    RaiseRows();
    return changed;
}

void SpacedTreeCtrl::SetImageList(wxImageList* images)
{
    wxTreeCtrl::SetImageList(images);
    RaiseRows();
}

void SpacedTreeCtrl::SetStateImageList(wxImageList* images)
{
    wxTreeCtrl::SetStateImageList(images);
    RaiseRows();
}

void SpacedTreeCtrl::OnImagesChanged()
{
    wxTreeCtrl::OnImagesChanged();
    RaiseRows();
}

void SpacedTreeCtrl::RaiseRows()
{
    // The toolkit's tree works the height out afresh here and keeps every
    // row at least that high.
    CalculateLineHeight();
    m_lineHeight += kExtraHeight;
    Refresh();
}
