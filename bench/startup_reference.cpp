// The reference for the start-up benchmark: the least a wxWidgets program shows, one frame with
// a menu bar. It writes the same "first window painted" trace line as the program does.
#include "platform/core/StartupTrace.h"

#include <wx/wx.h>

namespace {

class ReferenceApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "reference", wxDefaultPosition, wxSize(1024, 768));
        auto* file = new wxMenu;
        file->Append(wxID_OPEN, "&Open...\tCtrl+O");
        file->Append(wxID_EXIT, "E&xit");
        auto* bar = new wxMenuBar;
        bar->Append(file, "&File");
        frame->SetMenuBar(bar);
        auto* panel = new wxPanel(frame);
        panel->Bind(wxEVT_PAINT, [panel, traced = false](wxPaintEvent&) mutable {
            wxPaintDC dc(panel);
            dc.Clear();
            if (!traced) {
                traced = true;
                TraceStartup("first window painted");
            }
        });
        frame->Maximize();
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(ReferenceApp);

int main(int argc, char** argv)
{
    TraceStartup("application object made");
    return wxEntry(argc, argv);
}
