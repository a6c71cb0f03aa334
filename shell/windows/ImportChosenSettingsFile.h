#pragma once
// The settings import as the user starts it: an open-file dialog for an
// existing settings file, then the import of that file. Cancel does nothing.

#include "shell/SettingsImport.h"

class wxWindow;

// True when a file was chosen and imported.
bool ImportChosenSettingsFile(wxWindow* parent, SettingsImport& import);
