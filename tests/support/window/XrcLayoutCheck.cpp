/*
 * Compares the layouts in XRC files with the list of layouts the window classes declare, in both
 * directions. First the files are read as plain XML, which checks their written rules and collects
 * the top-level objects; each object must then be in the list with the same class. After that each
 * listed layout is loaded into real, unshown windows, where its controls and button captions are
 * checked. Problems are reported as non-fatal failures, so one run shows as many as possible.
 */
#include "tests/support/window/XrcLayoutCheck.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stockitem.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

namespace kd::test {

namespace {

// A top-level object of an XRC file as written there, with the file name kept for messages.
struct LayoutObject {
    std::string file;
    std::string objectClass;
    std::string name;
};

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The rules every node of a layout keeps.
void CheckNodes(const wxXmlNode& node, const std::string& where)
{
    // Looks at the children and then goes down into each, so nested sizers and controls are
    // covered at any depth. The node first passed in is not checked itself.
    for (const wxXmlNode* child = node.GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        EXPECT_NE(child->GetName(), "pos") << where << ": a fixed position";
        if (child->GetName() == "object" && child->GetAttribute("class") == "wxButton") {
            // The caption is a direct child element named label. A button with a stock id and no
            // label would load with the toolkit's text, so it has to be caught here in the XML.
            const wxXmlNode* label = child->GetChildren();
            while (label != nullptr && label->GetName() != "label")
                label = label->GetNext();
            EXPECT_TRUE(label != nullptr && !label->GetNodeContent().empty())
                << where << ": the button " << Utf8(child->GetAttribute("name")) << " has no caption of its own";
        }
        CheckNodes(*child, where);
    }
}

std::vector<LayoutObject> ReadObjects(const std::filesystem::path& folder)
{
    std::vector<LayoutObject> objects;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xrc")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the failures the same order on each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        wxXmlDocument document;
        const std::string name = file.filename().string();
        if (!document.Load(wxString::FromUTF8(file.string()), "UTF-8")) {
            ADD_FAILURE() << name << " does not read";
            // An unreadable file fails the test but does not keep the others from being checked.
            continue;
        }
        EXPECT_EQ(document.GetFileEncoding().Upper(), "UTF-8") << name;
        CheckNodes(*document.GetRoot(), name);
        // Objects directly below the root are the ones loaded by name, so nested ones are left out
        // of the list.
        for (const wxXmlNode* node = document.GetRoot()->GetChildren(); node != nullptr; node = node->GetNext())
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "object")
                objects.push_back({name, Utf8(node->GetAttribute("class")), Utf8(node->GetAttribute("name"))});
    }
    return objects;
}

// Every button shown with a caption of its own, never the toolkit's.
void CheckButtonCaptions(const wxWindow& window, const std::string& where)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (const auto* button = dynamic_cast<const wxButton*>(child)) {
            const wxString label = button->GetLabel();
            EXPECT_FALSE(label.empty()) << where << ": a button without a caption";
            // Just a stock id has a toolkit caption to compare with. A label written in the layout
            // fails as well if it equals that text.
            if (wxIsStockID(button->GetId())) {
                EXPECT_NE(label, wxGetStockLabel(button->GetId())) << where << ": a stock caption";
            }
        }
        CheckButtonCaptions(*child, where);
    }
}

void CheckControls(const wxWindow& top, const XrcLayout& layout)
{
    const std::string where = layout.resource;
    for (const XrcLookup& lookup : layout.controls) {
        // A name that no layout has used simply gets a new id, so a misspelt lookup ends as a null
        // control rather than an error.
        const wxWindow* control = top.FindWindow(wxXmlResource::GetXRCID(lookup.name));
        if (control == nullptr) {
            ADD_FAILURE() << where << " has no control " << lookup.name;
            continue;
        }
        // IsKindOf accepts derived classes too, so a control may be more special than the lookup
        // asks for.
        EXPECT_TRUE(control->IsKindOf(lookup.type))
            << where << ": " << lookup.name << " is a " << Utf8(control->GetClassInfo()->GetClassName()) << ", not a "
            << Utf8(lookup.type->GetClassName());
    }
    CheckButtonCaptions(top, where);
}

// Fails the test for every error the toolkit logs while it lives, such as
// the layout loader's complaints about a value it cannot read.
class FailOnLoggedErrors : public wxLog {
public:
    // Becomes the active log target and remembers the one before, which the destructor puts back;
    // such objects must therefore end in reverse order of creation. Messages are not passed on to
    // the earlier target.
    explicit FailOnLoggedErrors(std::string where) : where_(std::move(where)), previous_(SetActiveTarget(this)) {}
    ~FailOnLoggedErrors() override { SetActiveTarget(previous_); }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override
    {
        // In wxWidgets a lower level is more severe, so this takes in warnings, errors and fatal
        // errors, while plain messages and below are dropped.
        if (level <= wxLOG_Warning)
            ADD_FAILURE() << where_ << ": " << Utf8(message);
    }

private:
    std::string where_;
    // Not owned, just kept to be restored.
    wxLog* previous_;
};

void CheckLayout(const XrcLayout& layout)
{
    // Declared before the windows so that it outlives them: messages from loading the resources,
    // creating the controls and destroying them all count.
    const FailOnLoggedErrors errors(layout.resource);
    XrcResources::Require(layout.set);
    // A dialog is loaded into an object of its own; any other class is treated as a panel, which
    // needs a frame as parent.
    if (std::strcmp(layout.objectClass, "wxDialog") == 0) {
        wxDialog dialog;
        if (!wxXmlResource::Get()->LoadDialog(&dialog, nullptr, layout.resource)) {
            ADD_FAILURE() << layout.resource << " does not load";
            return;
        }
        CheckControls(dialog, layout);
        return;
    }
    wxFrame frame(nullptr, wxID_ANY, "layout");
    auto* panel = new wxPanel; // the frame's child once loaded
    if (!wxXmlResource::Get()->LoadPanel(panel, &frame, layout.resource)) {
        // After a failed load the panel has not become the frame's child, so nothing else would
        // delete it.
        delete panel;
        ADD_FAILURE() << layout.resource << " does not load";
        return;
    }
    // The frame now owns the panel and destroys it on return.
    CheckControls(*panel, layout);
}

} // namespace

void CheckXrcLayouts(const std::filesystem::path& folder, const std::vector<XrcLayout>& layouts)
{
    const std::vector<LayoutObject> objects = ReadObjects(folder);
    // Without objects the loop below would have nothing to check and would pass silently, for
    // example with a wrong folder.
    EXPECT_FALSE(objects.empty()) << folder;
    for (const LayoutObject& object : objects) {
        // Objects and layouts are matched by resource name; an object without a partner is a
        // layout that no window class declares.
        const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                         [&](const XrcLayout& l) { return object.name == l.resource; });
        if (layout == layouts.end()) {
            ADD_FAILURE() << object.file << ": the object " << object.name << " is used by no window";
            continue;
        }
        EXPECT_EQ(object.objectClass, layout->objectClass) << object.name;
    }
    // The other direction: a declared layout must come from this folder. It is loaded even when it
    // does not, so that its remaining faults show in the same run.
    for (const XrcLayout& layout : layouts) {
        const bool inFolder = std::any_of(objects.begin(), objects.end(),
                                          [&](const LayoutObject& o) { return o.name == layout.resource; });
        EXPECT_TRUE(inFolder) << layout.resource << " is not in " << folder;
        CheckLayout(layout);
    }
}

} // namespace kd::test
