#pragma once
// What the new-database wizard's pages need of the program: the settings
// (the common database switch), the folders, the exchange files, the
// encyclopedia's marking, the busy state and the file dialog of ">>".
// Folders and paths are Windows-1251 and end with a separator.

#include <functional>
#include <optional>
#include <string>

#include "options/logic/ExchangeFileSource.h"
#include "platform/settings/SettingsStore.h"

class CKdBase;
class CKdPropertySheet;

struct NewDatabaseWizardServices {
    kd::SettingsStore* settings = nullptr;
    std::string databasesFolder;
    std::string catalogueFolder;
    std::string cacheFolder;
    const ExchangeFileSource* exchangeFiles = nullptr;
    std::function<void(const CKdBase&)> markEncyclopedia;
    std::function<void(bool on)> setBusy;
    // ">>": an existing file to open (true) or a file to save, starting from
    // the path given; none when the dialog is cancelled.
    std::function<std::optional<std::string>(bool open, const std::string& start)> chooseFile;
    // Runs the sheet (tests drive it); ShowModal without.
    std::function<int(CKdPropertySheet&)> runDialog;
};
