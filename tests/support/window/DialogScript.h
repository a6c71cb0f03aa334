#pragma once
// Drives a modal dialog or sheet as a user would, from inside its event
// loop: a script of steps run one after the other by a short timer. Each
// step acts on the dialog on top (the innermost modal one): it sets a control
// found by its layout name and sends the event the user's change sends,
// presses a button, waits for a condition, runs a check or takes a
// screenshot. The message boxes shown meanwhile must be expected: an
// ExpectMessage step right after the step that shows the box answers it;
// any other box fails the test. A step that cannot act (control missing,
// hidden or disabled, a condition that never comes) fails the test and ends
// the dialog; so does a dialog still open after the last step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace kd::test {

class DialogScript {
public:
    struct Message {
        std::string text; // Windows-1251
        unsigned style;
    };

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Controls by their layout names ("ID_1026"); texts in UTF-8.
    DialogScript& SetText(std::string control, std::string text);
    DialogScript& SetCheck(std::string control, bool on);
    DialogScript& Choose(std::string control, int index);
    // A button by its layout name ("wxID_OK", "ID_12324"): it must be shown
    // and enabled.
    DialogScript& Press(std::string button);
    // A click of the left button in the middle of the shown control, as the
    // toolkit sends it; any control, a label too.
    DialogScript& Click(std::string control);
    // The next message box: its text (UTF-8) and the answer (kIdYes, ...);
    // it may come later, as when a job's end asks it.
    DialogScript& ExpectMessage(std::string text, int answer);
    DialogScript& WaitUntil(std::string what, std::function<bool()> condition);
    DialogScript& Do(std::string what, std::function<void(wxWindow& dialog)> action);
    // The title bar of the dialog on top reads the text (UTF-8).
    DialogScript& ExpectTitle(std::string title);
    // Writes the dialog on top as build/test-output/NAME.png.
    DialogScript& Screenshot(std::string name);

    // Shows the dialog modally and runs the script; the dialog's result.
    int Run(wxDialog& dialog);
    // Runs the script on the dialogs the action opens (a command of the
    // program), each step on the modal dialog on top; returns when the
    // action does.
    void RunAround(const std::function<void()>& action);

    const std::vector<Message>& GetMessages() const { return messages_; }

private:
    struct Step;

    void Tick();
    int OnMessage(const std::string& text, unsigned style);
    // Fails the test and ends every dialog the script opened.
    void Abort(const std::string& why);
    wxWindow& Top() const;
    // The dialog given to Run, else the first modal dialog open now.
    wxDialog* Root() const;

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool aborted_ = false;
    // A step's action waits to run.
    bool acting_ = false;
    // Gone with the script: a waiting action then does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    wxDialog* root_ = nullptr;
    std::vector<Message> messages_;
};

} // namespace kd::test
