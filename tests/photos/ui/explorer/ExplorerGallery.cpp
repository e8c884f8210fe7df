// Shows the explorer pane over a folder (argument 1, also smb://server/share/...) for a look
// under a display.
#include "app/core/AppData.h"
#include "photos/ui/explorer/ExplorerPane.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

class GalleryApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        if (argc > 1)
            GetAppData()->SetLastFolder(argv[1].utf8_string());
        auto* frame = new wxFrame(nullptr, wxID_ANY, "explorer", wxPoint(0, 0), wxSize(1200, 420));
        auto* pane = new CExplorerBar(frame);
        // A share's folder is not a start folder; the list is filled with it directly.
        if (argc > 1 && argv[1].StartsWith("smb://"))
            pane->GetFileList()->FillFromFolder(argv[1].utf8_string());
        if (argc > 2)
            pane->OnViewCommand(std::stoi(argv[2].utf8_string()));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(GalleryApp);
