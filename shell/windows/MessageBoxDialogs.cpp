/*
 * Chooses the dialog class from the style's layout, runs it modally and turns its end code into a
 * button identifier through that same layout. The installed handler does this directly on the main
 * thread, and by a queued call from other threads.
 */
#include "shell/windows/MessageBoxDialogs.h"

#include <wx/app.h>
#include <wx/thread.h>

#include "core/ShowMessageBox.h"
#include "shell/windows/CKdMessageDialog.h"
#include "shell/windows/CKdMessageYesNoCancelDialog.h"

std::unique_ptr<MessageDialogBase> CreateMessageDialog(wxWindow* parent, const std::string& text, unsigned style)
{
    if (MessageBoxLayout(style).GetDialog() == MessageBoxLayout::Dialog::YesNoCancel)
        return std::make_unique<CKdMessageYesNoCancelDialog>(parent, text, style);
    return std::make_unique<CKdMessageDialog>(parent, text, style);
}

int ShowMessageDialog(wxWindow* parent, const std::string& text, unsigned style)
{
    const std::unique_ptr<MessageDialogBase> dialog = CreateMessageDialog(parent, text, style);
    return dialog->GetLayout().Result(dialog->ShowModal());
}

void InstallMessageBoxDialogs()
{
    InstallMessageBoxHandler([](const std::string& text, unsigned style) {
        // Worked out first because two paths return without waiting for a dialog: no application
        // object, and a call from another thread.
        const int closed = MessageBoxLayout(style).Result(MessageBoxLayout::kEndClosed);
        wxApp* const app = wxTheApp;
        if (app == nullptr)
            return closed;
        // Windows belong to the user-interface thread; a job never waits
        // for the user.
        if (!wxIsMainThread()) {
            // Text and style are copied, as the caller may have returned before this runs; the
            // user's answer is dropped.
            app->CallAfter([text, style] { ShowMessageDialog(wxTheApp->GetTopWindow(), text, style); });
            return closed;
        }
        return ShowMessageDialog(app->GetTopWindow(), text, style);
    });
}
