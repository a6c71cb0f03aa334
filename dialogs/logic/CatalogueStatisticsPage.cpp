/*
 * Finds the style sheet, transforms the statistics XML with it and expands the placeholders last,
 * stopping without a page when either of the first two steps yields nothing.
 */
#include "dialogs/logic/CatalogueStatisticsPage.h"

#include "core/DesignFiles.h"
#include "encyclopedia/CKdCatalogue.h"

std::optional<std::string> CatalogueStatisticsPage::Html(CKdCatalogue& catalogue, const HtmlFolders& folders)
{
    const std::optional<std::string> sheet = FindDesignFile(kStyleSheet, folders);
    if (!sheet)
        return std::nullopt;
    const std::optional<std::string> html = TransformXmlToString(catalogue.GetStatisticsXml(), *sheet);
    if (!html)
        return std::nullopt;
    return ExpandHtmlPlaceholders(*html, folders);
}
