/*
 * Lists the found programmes under one root and hands the selected one back through the context on
 * Finish. The tree is rebuilt from the results on each showing, while its pictures and event
 * binding are made once. Each line carries its topic as item data, and both the state of the
 * Finish button and the final choice come from that data.
 */
#include "options/CKdDuplicatesResultPage.h"

#include "core/CKdTopic.h"
#include "dialogs/DialogArt.h"
#include "options/CKdDuplicatesIntroPage.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"
#include "options/logic/DuplicateLine.h"
#include "platform/text/Cp1251.h"

namespace {

// The pictures of the root before the channel logos.
constexpr int kRootImage = 0;
constexpr int kRootSelectedImage = 1;
// Logos follow the two root pictures, so a channel at position 3 has image 5.
constexpr int kFirstLogo = 2;

// Links a tree line to its topic. The tree deletes the item data with the item, but the topic is
// only pointed to and must outlive the line.
class TopicItem : public wxTreeItemData {
public:
    explicit TopicItem(CKdTopic* topic) : topic_(topic) {}
    CKdTopic* GetTopic() const { return topic_; }

private:
    CKdTopic* topic_;
};

} // namespace

CKdDuplicatesResultPage::CKdDuplicatesResultPage(DuplicatesWizardContext& context)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Найдены все повторные трансляции!",
                     "Вы можете ознакомиться со списком всех повторных трансляций.", 41},
                    WizardButtons::kBack | WizardButtons::kFinish),
      context_(context)
{
}

CKdDuplicatesResultPage::~CKdDuplicatesResultPage() = default;

bool CKdDuplicatesResultPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    wxTreeCtrl& tree = Control(kTree);
    // The images also serve as the mark of the first showing; without this check, each return
    // would bind the selection handler once more.
    if (!images_) {
        images_ = context_.kernel == nullptr
                      ? DialogArt::MakeList({160, 159})
                      : DialogArt::MakeList({160, 159}, context_.kernel, DialogArt::KernelChannels(*context_.kernel));
        // SetImageList leaves ownership with the caller, so the page has to keep the list while
        // the tree uses it.
        tree.SetImageList(images_.get());
        tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelChanged(); });
    }
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(wxString::FromUTF8("Список найденных повторов"), kRootImage,
                                           kRootSelectedImage);
    for (CKdTopic* topic : context_.results) {
        // Lines can't be made without both the database and the kernel; the tree then shows the
        // root alone.
        if (context_.database == nullptr || context_.kernel == nullptr)
            break;
        const DuplicateLine line = DuplicateLine::Of(*context_.database, *context_.kernel, *topic, true);
        const int image = kFirstLogo + static_cast<int>(line.channelPosition);
        tree.AppendItem(root, wxString::FromUTF8(kd::Cp1251ToUtf8(line.text)), image, image, new TopicItem(topic));
    }
    tree.Expand(root);
    // Sorting puts the lines in a different order from the results, which is why a line is traced
    // to its topic by item data and not by its index.
    tree.SortChildren(root);
    // Called directly so that the buttons match the rebuilt tree even if no selection event comes.
    OnSelChanged();
    return true;
}

// Goes straight to the first page: returning to the search page would start the search again as
// soon as it is shown.
int CKdDuplicatesResultPage::OnWizardBack() { return CKdDuplicatesIntroPage::kId; }

bool CKdDuplicatesResultPage::OnWizardFinish()
{
    context_.chosen = Selected();
    return true;
}

bool CKdDuplicatesResultPage::OnQueryCancel() { return Ask(options_texts::kDuplicatesQuestion); }

void CKdDuplicatesResultPage::OnSelChanged()
{
    // "Показать", which the page's text names, shows from the start; it can
    // be pressed once a programme is chosen.
    SetWizardButtons(WizardButtons::kBack
                     | (Selected() != nullptr ? WizardButtons::kFinish : WizardButtons::kDisabledFinish));
}

// Null means no programme is chosen. That covers an empty selection and the root, which has no
// item data, so the cast gives null.
CKdTopic* CKdDuplicatesResultPage::Selected() const
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk())
        return nullptr;
    const auto* data = dynamic_cast<const TopicItem*>(tree.GetItemData(item));
    return data == nullptr ? nullptr : data->GetTopic();
}
