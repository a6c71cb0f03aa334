#pragma once
// Dialog 137, "Переметры телеканала": the user's name and default offset of
// one channel, and for each source that serves it whether its programmes
// are blocked and an offset of its own, with the source's description
// beside the list (ChannelParameters holds the rules). An offset is taken
// when its edit loses the focus; one that is not a whole number is refused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/CKdCondition.h"
#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "dialogs/logic/ChannelParameters.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdKernel;

class CKdChannelDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kKernelTitle {"ID_1023"};
    static inline const XrcControl<wxTextCtrl> kAlias {"ID_1024"};
    static inline const XrcControl<wxTextCtrl> kDefaultMinutes {"ID_1026"};
    static inline const XrcControl<wxListBox> kSources {"ID_1052"};
    // The place of the description pane.
    static constexpr const char* kDescription = "ID_1133";
    static inline const XrcControl<wxCheckBox> kBlocked {"ID_1384"};
    static inline const XrcControl<wxStaticText> kSourceLabel {"ID_1382"};
    static inline const XrcControl<wxTextCtrl> kSourceMinutes {"ID_1381"};
    static inline const XrcControl<wxStaticText> kNoSource {"ID_1383"};

    // The conditions are this channel's, as copies; texts are Windows-1251.
    CKdChannelDialog(const CKdKernel& kernel, std::uint16_t channel, std::vector<CKdCondition> conditions,
                     std::string kernelTitle, std::string alias, std::int32_t defaultMinutes, HtmlFolders folders,
                     wxWindow* parent);

    // After "Запомнить".
    const std::string& GetAlias() const { return model_.GetAlias(); }
    std::int32_t GetDefaultMinutes() const { return model_.GetDefaultMinutes(); }
    std::vector<CKdCondition> TakeConditions() { return std::move(conditions_); }

    const ChannelParameters& GetModel() const { return model_; }
    const WebViewPane& GetDescriptionPane() const { return *description_; }

    static XrcLayout LayoutLookups();

private:
    // The edit's whole number. A refusal says so, but not twice in a row for
    // one text (the edit's focus loss and "Запомнить" both ask).
    std::optional<std::int32_t> ReadMinutes(wxTextCtrl& edit);
    // What leaving an edit does; false when its text was refused.
    bool CommitSourceMinutes();
    bool CommitDefaultMinutes();
    void ShowSelected();
    void RefreshLines();
    void ShowSourceValues();
    void OnOK() override;

    const CKdKernel& kernel_;
    HtmlFolders folders_;
    ChannelParameters model_;
    std::unique_ptr<WebViewPane> description_;
    std::string styleSheet_;
    std::vector<CKdCondition> conditions_;
    // The text refused last in either edit.
    wxString refused_;
};
