#pragma once
// What the options pages work on: the settings, the protection of the proxy
// password, the sound player, the kernel and the open database, the
// program's folders and file, the autostart entry, and the desktop's file
// and colour choosers (tests answer them in their place).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "options/logic/AutostartEntry.h"

class CKdBase;
class CKdKernel;
class wxWindow;

namespace kd {
class SecretProtector;
class SettingsStore;
class SoundPlayer;
} // namespace kd

struct FileChoice {
    // Windows-1251; the extension is added to a chosen name without one.
    std::string initialPath;
    std::string defaultExtension;
    // UTF-8, "Name (*.x)|*.x|..." as the file dialogs take it.
    std::string filter;
    bool mustExist = false;
};

struct OptionsServices {
    using FileChooser = std::function<std::optional<std::string>(wxWindow& parent, const FileChoice& choice)>;
    using ColourChooser = std::function<std::optional<std::uint32_t>(wxWindow& parent, std::uint32_t colour)>;

    OptionsServices(kd::SettingsStore& settingsStore, const kd::SecretProtector& passwordProtector,
                    kd::SoundPlayer& soundPlayer)
        : settings(settingsStore), protector(passwordProtector), sounds(soundPlayer)
    {
    }

    kd::SettingsStore& settings;
    const kd::SecretProtector& protector;
    kd::SoundPlayer& sounds;
    // Null while there is none.
    CKdKernel* kernel = nullptr;
    CKdBase* base = nullptr;
    // Marks the open document changed.
    std::function<void()> markDocumentModified;
    // Windows-1251, each ending with a separator.
    std::string soundsFolder;
    std::string databasesFolder;
    std::string designFolder;
    // The program file the autostart entry starts.
    std::filesystem::path program;
    AutostartEntry autostart;
    // The chosen file (Windows-1251) or colour (0x00BBGGRR); nothing when the
    // user cancels. Empty: the desktop's own dialogs.
    FileChooser chooseFile;
    ColourChooser chooseColour;

    std::optional<std::string> ChooseFile(wxWindow& parent, const FileChoice& choice) const;
    std::optional<std::uint32_t> ChooseColour(wxWindow& parent, std::uint32_t colour) const;
};
