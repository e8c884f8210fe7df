// Not a test: the program with only the Photos step's pages, for a look under a display. An
// argument names a folder whose photos are put on the storyboard at start.
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/PhotoPages.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"

#include <wx/app.h>

#include <string>

class PreviewApp : public CSlideshowApp {
public:
    bool OnInit() override
    {
        RegisterPhotoPages();
        if (!CSlideshowApp::OnInit())
            return false;
        if (argc > 1) {
            const std::string folder = argv[1].utf8_string();
            CallAfter([folder] {
                if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")))
                    editor->AddPhotosFromFolder(folder);
            });
        }
        return true;
    }
};

wxIMPLEMENT_APP(PreviewApp);
