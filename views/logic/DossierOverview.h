#pragma once
// What the dossier pane shows when the grid has no row in focus: the title
// of the list the navigation tree chose and a few lines on why it shows no
// programme and what to do. Texts are Windows-1251; empty: a bare pane.

#include <string>
#include <vector>

struct DossierOverview {
    std::string title;
    std::vector<std::string> lines;

    bool IsEmpty() const { return title.empty() && lines.empty(); }
    bool operator==(const DossierOverview&) const = default;
};
