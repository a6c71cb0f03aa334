/*
 * Implements the pages that the sheet tests put into real sheets. The two pages of the name wizard
 * log their handler calls in a shared TestWizardContext and store their values there. JobPage
 * starts a thread that reports to the page through the JobBridge, and NumberPage reads and writes
 * a map shared by the pages of a sheet. Context, map and bridge are held by reference, so they
 * have to outlive the pages.
 */
#include "tests/options/TestPages.h"

#include <memory>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "core/ShowMessageBox.h"
#include "platform/jobs/JobBridge.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

namespace {

const XrcControl<wxTextCtrl> kName {"ID_90011"};
const XrcControl<wxCheckBox> kRemember {"ID_90021"};
const XrcControl<wxTextCtrl> kNumber {"ID_90110"};

constexpr unsigned kBack = WizardButtons::kBack;
constexpr unsigned kNext = WizardButtons::kNext;
constexpr unsigned kFinish = WizardButtons::kFinish;

} // namespace

NamePage::NamePage(TestWizardContext& context)
    : CKdWizardPage(kId, &LoadTestPagesXrc, {"Знакомство", "Как Вас зовут?", 15}, kNext), context_(context)
{
}

void NamePage::OnInitDialog()
{
    context_.calls.push_back("init name");
    // ChangeValue sends no text event, so filling the field does not look like typing.
    Control(kName).ChangeValue(ToWx(context_.name));
}

bool NamePage::OnSetActive()
{
    context_.calls.push_back("show name");
    return CKdWizardPage::OnSetActive();
}

// Returns the id of the page to go to, or -1 to stay. After -1 the sheet does not call
// OnKillActive, so an empty name is not copied to the context.
int NamePage::OnWizardNext()
{
    context_.calls.push_back("next name");
    if (Control(kName).GetValue().empty()) {
        ShowMessageBox(kd::Utf8ToCp1251("Введите имя!"), kMbIconExclamation);
        return -1;
    }
    return RememberPage::kId;
}

bool NamePage::OnKillActive()
{
    context_.calls.push_back("leave name");
    context_.name = FromWx(Control(kName).GetValue());
    return true;
}

RememberPage::RememberPage(TestWizardContext& context)
    : CKdWizardPage(kId, &LoadTestPagesXrc, {"Выбор", "Запомнить выбор?", 10}, kBack | kFinish), context_(context)
{
}

void RememberPage::OnInitDialog() { context_.calls.push_back("init remember"); }

bool RememberPage::OnSetActive()
{
    context_.calls.push_back("show remember");
    return CKdWizardPage::OnSetActive();
}

int RememberPage::OnWizardBack()
{
    context_.calls.push_back("back remember");
    // 0 names no page and leaves the choice to the sheet, which goes to the page before.
    return 0;
}

bool RememberPage::OnKillActive()
{
    context_.calls.push_back("leave remember");
    return true;
}

bool RememberPage::OnWizardFinish()
{
    context_.calls.push_back("finish remember");
    // Read here because Finish does not call OnKillActive on the last page.
    context_.remember = Control(kRemember).GetValue();
    return true;
}

JobPage::JobPage(kd::JobBridge& bridge)
    : CKdWizardPage(kId, &LoadTestPagesXrc, {"Работа", "Подождите...", 11}, 0), bridge_(bridge)
{
}

JobPage::~JobPage()
{
    // Destroying a joinable std::thread terminates the program, and the thread uses this page's
    // bridge until it ends.
    if (job_.joinable())
        job_.join();
}

bool JobPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    ReceiveJobMessages(bridge_);
    // Fetched before the thread starts and captured by value, so the thread does not have to ask
    // the page for it.
    const kd::TargetId target = GetJobTarget();
    job_ = std::thread([this, target] {
        for (const char* line : {"первая строка", "вторая строка"})
            bridge_.Post(target, kd::JobMessage::Data(kd::ThreadDataCode::UpdaterLine,
                                                      std::make_unique<std::string>(kd::Utf8ToCp1251(line))));
        bridge_.Post(target, kd::JobMessage::Finished(kd::ThreadResult::Done, this));
    });
    return true;
}

void JobPage::HandleJobMessage(kd::JobMessage& message)
{
    if (message.message == kd::WM_THREAD_DATA) {
        if (const std::unique_ptr<std::string> line = message.payload.Take<std::string>())
            lines_.push_back(*line);
        return;
    }
    ended_ = true;
    // The page starts with no buttons, so Finish is shown before it is pressed.
    SetWizardButtons(kFinish);
    PressButton(PageSheet::Button::Finish);
}

NumberPage::NumberPage(int id, const char* caption, std::string key, bool positive,
                       std::map<std::string, std::string>& store, std::vector<std::string>& applied)
    : CKdOptionsPage(id, &LoadTestPagesXrc, caption), key_(std::move(key)), positive_(positive), store_(store),
      applied_(applied)
{
}

void NumberPage::OnInitDialog()
{
    const auto stored = store_.find(key_);
    Control(kNumber).SetValue(stored == store_.end() ? "1" : stored->second);
}

bool NumberPage::OnApply()
{
    wxTextCtrl& number = Control(kNumber);
    long value = 0;
    // ToLong fails for text that is not wholly a number, so "12a" is refused just like "0".
    // Without positive_ the text is stored unchecked.
    if (positive_ && (!number.GetValue().ToLong(&value) || value <= 0)) {
        applied_.push_back(key_ + " refused");
        return Refuse("Укажите число больше нуля!", number);
    }
    store_[key_] = number.GetValue().utf8_string();
    applied_.push_back(key_);
    return true;
}
