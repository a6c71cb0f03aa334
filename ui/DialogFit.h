#pragma once
// Sizes a dialog built from a layout: at least as large as its sizer needs,
// which is also its smallest size, and at least its layout's own size. The
// layout's sizer fits the dialog to its children on loading, so the size
// the layout gives the dialog (in dialog units) is read from the layout.

#include <algorithm>

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

inline wxSize LayoutSizeOf(wxDialog& dialog)
{
    const wxXmlNode* node = wxXmlResource::Get()->GetResourceNode(dialog.GetName());
    for (const wxXmlNode* child = node != nullptr ? node->GetChildren() : nullptr; child != nullptr;
         child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "size")
            continue;
        wxString text = child->GetNodeContent().Trim().Trim(false);
        const bool units = text.EndsWith("d", &text);
        long width = -1;
        long height = -1;
        if (!text.BeforeFirst(',').ToLong(&width) || !text.AfterFirst(',').ToLong(&height))
            return wxDefaultSize;
        const wxSize size(static_cast<int>(width), static_cast<int>(height));
        return units ? dialog.ConvertDialogToPixels(size) : size;
    }
    return wxDefaultSize;
}

inline void FitDialog(wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (sizer == nullptr)
        return;
    const wxSize needed = sizer->ComputeFittingWindowSize(&dialog);
    const wxSize client = LayoutSizeOf(dialog);
    const wxSize given = client == wxDefaultSize ? dialog.GetSize() : dialog.ClientToWindowSize(client);
    dialog.SetMinSize(needed);
    dialog.SetSize(std::max(needed.GetWidth(), given.GetWidth()), std::max(needed.GetHeight(), given.GetHeight()));
}
