#pragma once
// Opens a page of the program's help in the browser: a topic name, or the
// table of contents or the search page by their names in kd::HelpFile. A
// topic whose page is missing is told to the user and the table of contents
// opens in its place.

#include <string>
#include <string_view>

// The program folder is Windows-1251, as CKdApp gives it. True when the
// topic's own page was opened.
bool OpenHelpTopic(const std::string& programFolder, std::string_view topic);

// Makes "Помощь" and F1 of the dialogs, wizards and sheets open their topics
// below the program folder.
void InstallProgramHelp(const std::string& programFolder);
