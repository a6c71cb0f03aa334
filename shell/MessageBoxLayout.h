#pragma once
// What the program's message box shows for a style and what it answers: the
// dialog (the two-button message dialog or the yes/no/cancel dialog), its
// visible buttons with their control ids and captions, its icon, and the
// button result for each way the dialog can end.
//
// The button type is style & 0xF, the icon code (style >> 4) & 0xF. The
// dialogs end with the control id of the button pressed; the close box and
// Escape end them with kEndClosed.

#include <string>
#include <vector>

class MessageBoxLayout {
public:
    enum class Dialog {
        Message = 515,     // buttons 1 and 2, four icons at one place
        YesNoCancel = 517, // buttons 6, 7 and 2, always the question icon
    };

    enum class Icon { None, Stop, Question, Exclamation, Information };

    // Icon controls; each dialog shows at most one of them.
    static constexpr int kIconQuestion = 1600;
    static constexpr int kIconStop = 1601;
    static constexpr int kIconInformation = 1602;
    static constexpr int kIconExclamation = 1603;

    // How the close box and Escape end a dialog.
    static constexpr int kEndClosed = 2;

    struct Button {
        int id;              // control id, also the dialog's end code
        std::string caption; // Windows-1251
        bool isDefault;
        bool operator==(const Button&) const = default;
    };

    explicit MessageBoxLayout(unsigned style);

    Dialog GetDialog() const { return dialog_; }
    Icon GetIcon() const { return icon_; }
    // The visible icon control, 0 for none.
    int GetIconControl() const;
    // The visible buttons in their order on the dialog.
    const std::vector<Button>& GetButtons() const { return buttons_; }

    // The button identifier ShowMessageBox answers when the dialog ended with
    // the code (a button's control id or kEndClosed).
    int Result(int endCode) const;

private:
    unsigned type_;
    Dialog dialog_;
    Icon icon_;
    std::vector<Button> buttons_;
};
