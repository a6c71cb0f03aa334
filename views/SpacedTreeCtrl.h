#pragma once
// A tree control whose rows are two pixels taller than the toolkit makes
// them for its font and pictures, as the program's trees have always been.
// The layouts name it as the subclass of their trees.

#include <wx/treectrl.h>

class SpacedTreeCtrl : public wxTreeCtrl {
public:
    // The extra height of a row.
    static constexpr int kExtraHeight = 2;

    // For the layout's subclass; the layout creates the window.
    SpacedTreeCtrl() = default;
    SpacedTreeCtrl(wxWindow* parent, wxWindowID id, long style);

    bool SetFont(const wxFont& font) override;
    void SetImageList(wxImageList* images) override;
    void SetStateImageList(wxImageList* images) override;

protected:
    void OnImagesChanged() override;

private:
    // The toolkit's row height for the font and pictures, and the extra.
    void RaiseRows();

    wxDECLARE_DYNAMIC_CLASS(SpacedTreeCtrl);
};
