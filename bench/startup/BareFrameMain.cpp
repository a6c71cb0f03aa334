// kadrum-bare-frame: the least a program of this build shows, the floor of
// the start-up benchmark: a frame with the program's title and nothing in
// it, shown as soon as the toolkit is up.
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class BareFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Kadrum", wxDefaultPosition, wxSize(1000, 700));
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(BareFrameApp);
