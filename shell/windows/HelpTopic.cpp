/*
 * Resolves a topic to a page file and hands it to the browser, using the contents page when the
 * topic has none. Callers, message boxes and the browser launcher work in Windows-1251 while the
 * help lookup takes UTF-8, so text is converted at each crossing. Help requests from dialogs go
 * through the same function once InstallProgramHelp has run.
 */
#include "shell/windows/HelpTopic.h"

#include <filesystem>
#include <optional>

#include "core/OpenInBrowser.h"
#include "core/ShowMessageBox.h"
#include "platform/help/HelpFile.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogHelp.h"

namespace {

// Pieces of the messages (UTF-8), around the topic and the paths.
constexpr const char* kTopic = "Раздел справки «";
constexpr const char* kTopicMissing = "» не найден! Будет открыто содержание справки.";
constexpr const char* kHelpMissing = "» не найден! Справки нет в папке ";

// The text is Windows-1251.
void Tell(const std::string& text) { ShowMessageBox(text, kMbIconExclamation); }

std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

} // namespace

bool OpenHelpTopic(const std::string& programFolder, std::string_view topic)
{
    const kd::HelpFile help(kd::Cp1251ToUtf8(programFolder));
    std::optional<std::filesystem::path> page = topic == kd::HelpFile::kContentsTopic ? help.Contents()
                                                : topic == kd::HelpFile::kSearchTopic ? help.Search()
                                                                                      : help.Topic(topic);
    const bool found = page.has_value();
    if (!found) {
        // Without a contents page either, there is nothing to open: the message names the help
        // folder and no browser is started.
        page = help.Contents();
        if (!page) {
            Tell(W(kTopic) + std::string(topic) + W(kHelpMissing) + kd::Utf8ToCp1251(help.GetFolder().string()) + ".");
            return false;
        }
        if (topic != kd::HelpFile::kContentsTopic)
            Tell(W(kTopic) + std::string(topic) + W(kTopicMissing));
    }
    // A browser that does not start is told by the launcher.
    return OpenInBrowser(kd::Utf8ToCp1251(page->string())) && found;
}

void InstallProgramHelp(const std::string& programFolder)
{
    // The folder is captured by value because the handler is used after this call has returned.
    InstallDialogHelp([programFolder](const std::string& topic) { OpenHelpTopic(programFolder, topic); });
}
