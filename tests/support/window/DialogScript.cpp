/*
 * Queues steps through the chained builder calls and plays them back while a modal dialog blocks
 * the caller. RunAround installs the message box handler and starts a timer; from then on Tick
 * polls conditions and posts actions, and OnMessage consumes the expected boxes. Both move next_,
 * the index of the step to handle next, and clear waited_, the ticks spent on it. A failure inside
 * a step surfaces through the test's failure flag and leads to Abort, which ends the dialogs so
 * that the blocked call can return. The steps have to be queued before Run, which comes back only
 * after the dialog has closed.
 */
#include "tests/support/window/DialogScript.h"

#include <utility>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "core/ShowMessageBox.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"

namespace kd::test {

namespace {

// With 1000 ticks of patience this gives a step about ten seconds; the 1001st tick without success
// aborts.
constexpr int kTickMs = 10;
// How many ticks a step may wait for its condition, and a dialog for its end.
constexpr int kPatience = 1000;

// A hidden child is skipped with everything below it, so a control on a hidden page does not count
// even if its own flag says shown. Top-level children are other dialogs owned by this window and
// are searched only when they are on top themselves.
void CollectShown(wxWindow& window, int id, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (child->GetId() == id)
            found.push_back(child);
        CollectShown(*child, id, found);
    }
}

// The one shown and enabled control of that name in the dialog: a user can
// reach no other.
wxWindow* FindShownControl(wxWindow& dialog, const std::string& name)
{
    std::vector<wxWindow*> found;
    CollectShown(dialog, wxXmlResource::GetXRCID(name), found);
    if (found.size() != 1) {
        ADD_FAILURE() << (found.empty() ? "no shown control " : "more than one shown control ") << name;
        return nullptr;
    }
    if (!found.front()->IsEnabled()) {
        ADD_FAILURE() << "the control " << name << " is disabled";
        return nullptr;
    }
    return found.front();
}

// Returns null after recording a failure, whether the control is missing, disabled or of another
// class, so callers need no report of their own.
template <class T>
T* FindControl(wxWindow& dialog, const std::string& name)
{
    wxWindow* window = FindShownControl(dialog, name);
    if (window == nullptr)
        return nullptr;
    auto* control = dynamic_cast<T*>(window);
    if (control == nullptr)
        ADD_FAILURE() << "the control " << name << " is a "
                      << wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    return control;
}

// The control's setters change its state without telling the dialog's handlers, so the event is
// sent by hand. The number is what a handler reads as the selection or the checked state.
void Send(wxWindow& control, wxEventType type, int number, const wxString& text)
{
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    event.SetInt(number);
    event.SetString(text);
    control.HandleWindowEvent(event);
}

// The low four bits of the style select the set of buttons. A box with only OK yields OK, a yes/no
// box yields No, and the others yield Cancel.
int ClosedAnswer(unsigned style)
{
    switch (style & 0xF) {
    case kMbOk: return kIdOk;
    case kMbYesNo: return kIdNo;
    default: return kIdCancel;
    }
}

} // namespace

// Only the members of its kind are filled: act for Act, ready for Wait, message and answer for
// Message. The text in what serves the failure messages.
struct DialogScript::Step {
    enum class Kind { Act, Wait, Message };
    Kind kind;
    std::string what;
    std::function<void(wxWindow&)> act;
    std::function<bool()> ready;
    std::string message; // Windows-1251
    int answer = 0;

    static Step Action(std::string what, std::function<void(wxWindow&)> act)
    {
        return {Kind::Act, std::move(what), std::move(act), {}, {}, 0};
    }
};

// Defined here because the vector of steps needs the complete Step type, which the header only
// declares.
DialogScript::DialogScript() = default;

DialogScript::~DialogScript() = default;

DialogScript& DialogScript::SetText(std::string control, std::string text)
{
    steps_.push_back(Step::Action("set the text of " + control, [control, text](wxWindow& dialog) {
                          const wxString value = wxString::FromUTF8(text);
                          if (auto* edit = FindControl<wxTextCtrl>(dialog, control)) {
                              // ChangeValue sends no text event, unlike SetValue, so the handlers
                              // see exactly one, from Send.
                              edit->ChangeValue(value);
                              Send(*edit, wxEVT_TEXT, 0, value);
                          }
                      }));
    return *this;
}

DialogScript& DialogScript::SetCheck(std::string control, bool on)
{
    steps_.push_back(Step::Action("tick " + control, [control, on](wxWindow& dialog) {
                          // Looks at the class first without recording a failure; the FindControl
                          // call of the chosen branch then does the real checks. A missing control
                          // falls through to the check box branch, which reports it.
                          std::vector<wxWindow*> found;
                          CollectShown(dialog, wxXmlResource::GetXRCID(control), found);
                          if (!found.empty() && dynamic_cast<wxRadioButton*>(found.front()) != nullptr) {
                              if (auto* radio = FindControl<wxRadioButton>(dialog, control)) {
                                  // A radio button is switched on whatever the argument is;
                                  // choosing another one of its group clears it.
                                  radio->SetValue(true);
                                  Send(*radio, wxEVT_RADIOBUTTON, 1, radio->GetLabel());
                              }
                          } else if (auto* box = FindControl<wxCheckBox>(dialog, control)) {
                              box->SetValue(on);
                              Send(*box, wxEVT_CHECKBOX, on ? 1 : 0, box->GetLabel());
                          }
                      }));
    return *this;
}

DialogScript& DialogScript::Choose(std::string control, int index)
{
    steps_.push_back(Step::Action("choose in " + control, [control, index](wxWindow& dialog) {
                          wxWindow* window = FindShownControl(dialog, control);
                          // wxItemContainer is a mixin beside wxWindow, so this is a cross cast
                          // that covers combo boxes, lists and choices alike. A null window stays
                          // null here and has already been reported.
                          auto* list = dynamic_cast<wxItemContainer*>(window);
                          if (list == nullptr) {
                              if (window != nullptr)
                                  ADD_FAILURE() << control << " holds no items";
                              return;
                          }
                          list->SetSelection(index);
                          const wxEventType type = dynamic_cast<wxComboBox*>(window) != nullptr ? wxEVT_COMBOBOX
                                                   : dynamic_cast<wxListBox*>(window) != nullptr ? wxEVT_LISTBOX
                                                                                                  : wxEVT_CHOICE;
                          Send(*window, type, index, list->GetString(static_cast<unsigned>(index)));
                      }));
    return *this;
}

DialogScript& DialogScript::Press(std::string button)
{
    steps_.push_back(Step::Action("press " + button, [button](wxWindow& dialog) {
                          if (auto* control = FindControl<wxButton>(dialog, button))
                              Send(*control, wxEVT_BUTTON, 0, control->GetLabel());
                      }));
    return *this;
}

DialogScript& DialogScript::Click(std::string control)
{
    steps_.push_back(Step::Action("click on " + control, [control](wxWindow& dialog) {
        wxWindow* window = FindShownControl(dialog, control);
        if (window == nullptr)
            return;
        // Mouse positions are relative to the window's client area: a label 101 by 20 is clicked
        // at (50, 10).
        const wxPoint middle(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(window);
            event.SetId(window->GetId());
            event.SetPosition(middle);
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            window->HandleWindowEvent(event);
        }
    }));
    return *this;
}

DialogScript& DialogScript::ExpectMessage(std::string text, int answer)
{
    steps_.push_back({Step::Kind::Message, "the message " + text, {}, {}, W(text), answer});
    return *this;
}

DialogScript& DialogScript::WaitUntil(std::string what, std::function<bool()> condition)
{
    steps_.push_back({Step::Kind::Wait, "wait until " + what, {}, std::move(condition), {}, 0});
    return *this;
}

DialogScript& DialogScript::Do(std::string what, std::function<void(wxWindow& dialog)> action)
{
    steps_.push_back(Step::Action(std::move(what), std::move(action)));
    return *this;
}

DialogScript& DialogScript::ExpectTitle(std::string title)
{
    steps_.push_back(Step::Action("the title " + title, [title](wxWindow& dialog) {
        EXPECT_EQ(dialog.GetLabel().utf8_string(), title);
    }));
    return *this;
}

DialogScript& DialogScript::Screenshot(std::string name)
{
    steps_.push_back(
        Step::Action("screenshot " + name, [name](wxWindow& dialog) { WriteWindowScreenshot(dialog, name); }));
    return *this;
}

int DialogScript::Run(wxDialog& dialog)
{
    int result = wxID_NONE;
    // Ticks do nothing until this dialog is modal. The pointer is cleared afterwards so that a
    // later RunAround looks for the open dialogs itself.
    root_ = &dialog;
    RunAround([&] { result = dialog.ShowModal(); });
    root_ = nullptr;
    return result;
}

void DialogScript::RunAround(const std::function<void()>& action)
{
    // The position starts over but the steps and recorded messages stay, so a second run replays
    // the same steps and adds to the messages.
    next_ = 0;
    waited_ = 0;
    aborted_ = false;
    InstallMessageBoxHandler([this](const std::string& text, unsigned style) { return OnMessage(text, style); });
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    timer.Start(kTickMs);
    action();
    timer.Stop();
    // The dialog may have closed with an action still posted; a flag left set would stop every
    // tick of a next run.
    acting_ = false;
    InstallMessageBoxHandler({});
    if (!aborted_ && next_ < steps_.size())
        ADD_FAILURE() << "the dialog ended before the step \"" << steps_[next_].what << "\"";
}

wxDialog* DialogScript::Root() const
{
    if (root_ != nullptr)
        return root_;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

void DialogScript::Tick()
{
    wxDialog* root = Root();
    // While a posted action has not started, ticks pass without effect; otherwise the next step
    // could overtake it.
    if (acting_ || root == nullptr || !root->IsModal())
        return;
    if (next_ >= steps_.size()) {
        if (++waited_ > kPatience)
            Abort("the dialog is still open after the last step");
        return;
    }
    Step& step = steps_[next_];
    switch (step.kind) {
    case Step::Kind::Wait:
        if (step.ready()) {
            ++next_;
            waited_ = 0;
        } else if (++waited_ > kPatience) {
            Abort("no end to the step \"" + step.what + "\"");
        }
        return;
    // Ticks only count here; OnMessage is what moves past this step.
    case Step::Kind::Message:
        // A box that a job's end brings comes in its own time.
        if (++waited_ > kPatience)
            Abort("the message box did not show: " + U(step.message));
        return;
    case Step::Kind::Act:
        // Counted before it acts: the action may open a dialog of its own,
        // whose loop runs the next steps. It runs once the timer's tick is
        // over, since the toolkit does not tick a timer again inside its own
        // tick, and a dialog opened there would wait for ever.
        ++next_;
        waited_ = 0;
        acting_ = true;
        // The index is captured because next_ may move on while the action runs a nested dialog.
        // The weak pointer must be tested before any member is touched, since the posted call can
        // outlive the script.
        wxTheApp->CallAfter([this, alive = std::weak_ptr<bool>(alive_), index = next_ - 1] {
            if (alive.expired())
                return;
            // Cleared before acting, so that ticks inside a dialog opened by the action can run
            // the following steps.
            acting_ = false;
            if (Root() == nullptr)
                return;
            // The flag covers the whole test, so only a change from false to true ties a failure
            // to this step.
            const bool failedBefore = ::testing::Test::HasFailure();
            const std::string what = steps_[index].what;
            steps_[index].act(Top());
            if (!failedBefore && ::testing::Test::HasFailure())
                Abort("the step \"" + what + "\" failed");
        });
        return;
    }
}

int DialogScript::OnMessage(const std::string& text, unsigned style)
{
    messages_.push_back({text, style});
    // A box shown by an action arrives while that action is still running. With Press at 0 and
    // ExpectMessage at 1, Tick has already set next_ to 1, so the box matches step 1 and next_
    // becomes 2. A differing text is recorded as a failure, but the scripted answer is still
    // returned.
    if (!aborted_ && next_ < steps_.size() && steps_[next_].kind == Step::Kind::Message) {
        const Step& step = steps_[next_++];
        waited_ = 0;
        EXPECT_EQ(U(text), U(step.message));
        return step.answer;
    }
    ADD_FAILURE() << "an unexpected message box: " << U(text);
    return ClosedAnswer(style);
}

void DialogScript::Abort(const std::string& why)
{
    // Only the first reason is reported, yet a repeated call still ends dialogs: after an abort
    // the ticks go on counting and call again if one stays open.
    if (!aborted_)
        ADD_FAILURE() << why;
    aborted_ = true;
    next_ = steps_.size();
    wxDialog* root = Root();
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog != root && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
    // The root comes last, after the dialogs nested in its event loop have been told to end.
    if (root != nullptr && root->IsModal())
        root->EndModal(wxID_CANCEL);
}

// New windows are appended to the list, so the search from its end finds the modal dialog created
// last. Callers must have checked that Root is not null, as the fallback dereferences it.
wxWindow& DialogScript::Top() const
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog != nullptr && dialog->IsModal())
            return *dialog;
    }
    return *Root();
}

} // namespace kd::test
