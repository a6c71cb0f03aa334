#include "printing/windows/CKdPrintFilterDialog.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/DesignFiles.h"
#include "core/RecordText.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "platform/text/Cp1251.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"
#include "shell/windows/WxText.h"

CKdPrintFilterDialog::CKdPrintFilterDialog(ExportParams& params, kd::SettingsStore& settings, HtmlFolders folders,
                                           FilterEditor editor, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_260", print_dialogs::kHelpTopic), params_(params), settings_(settings),
      folders_(std::move(folders)), editor_(std::move(editor)), pane_(Control(kDescription))
{
    Control(kBannerControl).ShowBanner(BannerText("Какие телевизионные передачи должны попадать в выборку?",
                                                  "Укажите принципы, по которым будут отбираться передачи.", 4, 60));
    ExportFilterList::AddAllProgrammesWhenEmpty(settings_);
    list_.Load(settings_, params_.FilterIndex);
    FillList();
    Control(kList).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        list_.Select(Control(kList).GetSelection());
        ShowSelection();
    });
    Control(kAdd).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    Control(kChange).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
    Control(kRemove).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintFilterDialog::FillList()
{
    wxListBox& lines = Control(kList);
    lines.Clear();
    for (std::size_t i = 0; i < list_.Size(); ++i)
        lines.Append(ToWx(list_.At(i).GetTitle()));
    if (list_.GetSelection() >= 0)
        lines.SetSelection(list_.GetSelection());
    ShowSelection();
}

void CKdPrintFilterDialog::ShowSelection()
{
    const int line = list_.GetSelection();
    Control(kChange).Enable(list_.CanEditSelection());
    Control(kRemove).Enable(list_.CanEditSelection());
    if (line < 0) {
        if (const auto empty = FindDesignFile("dlg_filters_empty.htm", folders_))
            WriteHtmlDocument(pane_, *empty, folders_);
        else
            pane_.WriteDocument({});
        return;
    }
    const std::string description =
        list_.At(static_cast<std::size_t>(line)).Describe(params_.Kernel, params_.Base, true);
    const std::string body = "<Data>\n" + IndentXml(description, 2) + "\n</Data>";
    if (const auto sheet = FindDesignFile("dlg_pairs.xsl", folders_))
        TransformXml(pane_, body, *sheet, folders_);
}

void CKdPrintFilterDialog::OnAdd()
{
    CKdFilter filter;
    if (!editor_ || !editor_(filter, this))
        return;
    list_.Insert(std::move(filter));
    FillList();
}

void CKdPrintFilterDialog::OnChange()
{
    if (!list_.CanEditSelection() || !editor_)
        return;
    CKdFilter filter = list_.At(static_cast<std::size_t>(list_.GetSelection()));
    if (!editor_(filter, this))
        return;
    list_.ReplaceSelection(std::move(filter));
    FillList();
}

void CKdPrintFilterDialog::OnRemove()
{
    if (!list_.CanEditSelection())
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(print_texts::kDeleteFilter), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    list_.RemoveSelection();
    FillList();
}

void CKdPrintFilterDialog::OnOK()
{
    std::optional<PrintChoiceRefusal> refusal;
    {
        wxBusyCursor busy;
        refusal = list_.Apply(params_, settings_);
    }
    if (refusal) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintFilterDialog::LayoutLookups()
{
    return {&LoadPrintingXrc, "dlg_260", "wxDialog", {kBannerControl, kList, kAdd, kChange, kRemove, kDescription}};
}
