#pragma once
// The running program's help for its dialogs, wizards and sheets.

#include <string>

// Makes "Помощь" and F1 of the dialogs, wizards and sheets open their topics
// below the program folder (Windows-1251, as CKdApp gives it).
void InstallProgramHelp(const std::string& programFolder);
