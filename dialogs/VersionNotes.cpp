/*
 * Shows the cached version notes in an HTML pane or, when their file cannot be opened, a short
 * page naming the new version.
 */
#include "dialogs/VersionNotes.h"

#include <filesystem>
#include <fstream>

#include "core/XmlText.h"
#include "dialogs/WebViewPane.h"
#include "platform/text/Cp1251.h"

void VersionNotes::Show(WebViewPane& pane, const std::string& cacheFolder, const HtmlFolders& folders,
                        const std::string& version)
{
    pane.SetBaseFolder(cacheFolder);
    // The folder arrives as Windows-1251 and is converted for the path.
    std::ifstream notes(std::filesystem::path(kd::Cp1251ToUtf8(cacheFolder + kFile)), std::ios::binary);
    if (notes)
        ShowHtmlFile(pane, notes, folders);
    else
        pane.WriteDocument("<html><body><p>" + kd::Utf8ToCp1251("Новая версия: ") + EscapeXmlText(version)
                           + "</p></body></html>");
}
