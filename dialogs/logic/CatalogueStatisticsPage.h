#pragma once
// The page of the encyclopedia statistics: the encyclopedia's counts as its
// statistics XML, turned into HTML by the design's style sheet
// "dlg_statistics_catalogue.xsl". Texts are Windows-1251.

#include <optional>
#include <string>

#include "core/HtmlDocument.h"

class CKdCatalogue;

class CatalogueStatisticsPage {
public:
    static constexpr const char* kStyleSheet = "dlg_statistics_catalogue.xsl";

    // The page with its placeholders expanded; none when the style sheet is
    // missing or the transformation fails.
    static std::optional<std::string> Html(CKdCatalogue& catalogue, const HtmlFolders& folders);
};
