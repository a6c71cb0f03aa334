/*
 * Fills a tree with one line per channel under a single root, and a text box with the sources. The
 * constructor moves the notices into a member, lets a temporary NewProgrammesAlert work out lines,
 * channels and source text from them, and shows the window as its last step. Without a kernel or a
 * database the tree keeps its bare root.
 */
#include "dialogs/CKdProgramsAlertDialog.h"


#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdUpdate.h"
#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/logic/NewProgrammesAlert.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_217";
constexpr int kFirstLogo = 2;

} // namespace

CKdProgramsAlertDialog::CKdProgramsAlertDialog(wxWindow* parent, AlertWindowHost& host,
                                               std::vector<std::unique_ptr<CKdUpdate>> notices,
                                               const std::vector<std::uint32_t>& sources, ClosedHandler closed)
    : CKdAlertDialog(parent, Kind::Programs, kResource, "usage_alert_programs.htm",
                     BannerText("В базу поступили новые телепрограммы и анонсы!",
                                "Ознакомьтесь с кратким списком поступивших телепередач.", 4, 53),
                     host, std::move(closed)),
      notices_(std::move(notices))
{
    wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId root = tree.AddRoot(wxString::FromUTF8("Список поступивших телепрограмм"), 0, 1);
    const CKdKernel* kernel = host.GetKernel();
    const CKdBase* database = host.GetDatabase();
    if (kernel != nullptr && database != nullptr) {
        // Reads the member notices_, because the parameter notices was already moved from in the
        // initialiser list.
        const NewProgrammesAlert alert(notices_, sources, *database, *kernel);
        images_ = DialogArt::MakeList({160, 159}, kernel, alert.GetChannels());
        // SetImageList leaves the list with the caller, so images_ has to keep it alive for the
        // tree.
        tree.SetImageList(images_.get());
        for (const NewProgrammesAlert::ChannelLine& line : alert.GetLines()) {
            // The two pictures of the root come first in the list and the logos follow:
            // line.picture 0 is image 2, line.picture 3 is image 5.
            const int picture = kFirstLogo + static_cast<int>(line.picture);
            tree.AppendItem(root, ToWx(line.text), picture, picture);
        }
        Control(kSources).ChangeValue(ToWx(alert.GetSourcesText()));
    }
    tree.Expand(root);
    tree.SetFocus();
    FitDialog(*this);
    ShowOverParent();
}

CKdProgramsAlertDialog::~CKdProgramsAlertDialog() = default;

XrcLayout CKdProgramsAlertDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kBannerControl, kTree, kSources}};
}
