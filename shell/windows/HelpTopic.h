#pragma once
// Opens a page of the program's help in the browser: a topic name, or the
// table of contents or the search page by their names in kd::HelpFile.

#include <string>
#include <string_view>

// The program folder is Windows-1251, as CKdApp gives it. False when the page
// is missing or nothing opened it.
bool OpenHelpTopic(const std::string& programFolder, std::string_view topic);
