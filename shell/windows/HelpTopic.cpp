#include "shell/windows/HelpTopic.h"

#include <filesystem>
#include <optional>

#include "core/OpenInBrowser.h"
#include "platform/help/HelpFile.h"
#include "platform/text/Cp1251.h"

bool OpenHelpTopic(const std::string& programFolder, std::string_view topic)
{
    const kd::HelpFile help(kd::Cp1251ToUtf8(programFolder));
    const std::optional<std::filesystem::path> page = topic == kd::HelpFile::kContentsTopic ? help.Contents()
                                                      : topic == kd::HelpFile::kSearchTopic ? help.Search()
                                                                                            : help.Topic(topic);
    return page && OpenInBrowser(kd::Utf8ToCp1251(page->string()));
}
