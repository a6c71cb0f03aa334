#pragma once
// An empty pane that holds the place of a view not built yet: it shows its
// name in grey and nothing else.

#include <string>

#include <wx/panel.h>

class PlaceholderPane : public wxPanel {
public:
    // The name is UTF-8.
    PlaceholderPane(wxWindow* parent, const std::string& name);

    const std::string& GetPaneName() const { return name_; }

private:
    std::string name_;
};
