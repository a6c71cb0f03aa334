/*
 * Keeps one opener for the whole process, through which the dialogs reach the help.
 */
#include "ui/DialogHelp.h"

#include <utility>

#include "platform/help/HelpFile.h"

namespace {

DialogHelpHandler& Handler()
{
    // Created on first use, so installing works at any point of startup.
    static DialogHelpHandler handler;
    return handler;
}

} // namespace

void InstallDialogHelp(DialogHelpHandler handler) { Handler() = std::move(handler); }

void ShowDialogHelp(const std::string& topic)
{
    if (const DialogHelpHandler& handler = Handler())
        handler(topic.empty() ? std::string(kd::HelpFile::kContentsTopic) : topic);
}
