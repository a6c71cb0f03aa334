/*
 * The opener keeps its own copy of the folder, since it outlives this call.
 */
#include "shell/frame/ProgramHelp.h"

#include "dialogs/DialogHelp.h"
#include "shell/windows/HelpTopic.h"

void InstallProgramHelp(const std::string& programFolder)
{
    InstallDialogHelp([programFolder](const std::string& topic) { OpenHelpTopic(programFolder, topic); });
}
