#pragma once
// Which parts of the settings a settings file carries.

struct SettingsFileParts {
    bool database = true; // the open database's own settings
    bool personal = true; // the user's settings
    bool common = true;   // settings shared by every user of the program
};
