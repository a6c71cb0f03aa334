#pragma once
// Dialog 139, "Источники информации": the sources of programmes and
// announcements, reviews and descriptions, and recommendations under their
// category nodes, each marked whether it loads automatically; the summary
// of a category or the description of a source beside the tree; the check
// boxes that choose a source; and the search mode (SourceSelection holds
// the rules). "Запомнить" writes the sources' switches into the kernel and
// the search mode into the settings; the caller pauses the jobs around it.

#include <memory>
#include <string>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "dialogs/logic/SourceSelection.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdKernel;

namespace kd {
class SettingsStore;
}

class CKdExpertsDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1052"};
    // The place of the description pane.
    static constexpr const char* kDescription = "ID_1133";
    static inline const XrcControl<wxChoice> kMode {"ID_1168"};
    static inline const XrcControl<wxCheckBox> kProgrammes {"ID_1055"};
    static inline const XrcControl<wxCheckBox> kAnnouncements {"ID_1056"};
    static inline const XrcControl<wxCheckBox> kGeneral {"ID_1054"};

    // The stored search mode is read from the settings, and written there.
    CKdExpertsDialog(CKdKernel& kernel, kd::SettingsStore& settings, HtmlFolders folders, wxWindow* parent);
    ~CKdExpertsDialog() override;

    const SourceSelection& GetModel() const { return model_; }
    const WebViewPane& GetDescriptionPane() const { return *description_; }
    // The tree item of a category node, or of a source by its title
    // (Windows-1251) under the node.
    wxTreeItemId FindItem(SourceSelection::Category category, const std::string& title = {}) const;

    static XrcLayout LayoutLookups();

private:
    class ItemData;

    void FillTree();
    void RefreshImages();
    const ItemData* SelectedData() const;
    void ShowSelection();
    void OnListBox(bool programmes, bool on);
    void OnGeneralBox(bool on);
    void OnMode();
    bool Confirm(const char* questionUtf8);
    void OnOK() override;

    CKdKernel& kernel_;
    kd::SettingsStore& settings_;
    HtmlFolders folders_;
    SourceSelection model_;
    std::unique_ptr<wxImageList> images_;
    std::unique_ptr<WebViewPane> description_;
    std::string pairsSheet_;
    std::string expertSheet_;
    std::string adviserSheet_;
};
