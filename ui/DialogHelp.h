#pragma once
// The help of the dialogs, wizards and sheets: button 9 ("Помощь") and F1
// open the page of the window's topic in the program's help. The running
// program installs the opener over its program folder; tests install a
// recorder.

#include <functional>
#include <string>

using DialogHelpHandler = std::function<void(const std::string& topic)>;

// Replaces the opener; an empty one opens nothing.
void InstallDialogHelp(DialogHelpHandler handler);

// Opens the topic's page (a file name such as "usage_file_new.htm"); a window
// without a topic opens the table of contents.
void ShowDialogHelp(const std::string& topic);
