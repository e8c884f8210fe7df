// Not a test: the program with the Photos step's pages and the transition pane shown, for a look
// under a display. An argument names a folder whose photos are put on the storyboard at start.
#include "photos/ui/step/DialogTransitionEffect.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/PhotoPages.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelStep1Top.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"

#include <wx/app.h>

#include <string>

class PreviewApp : public CSlideshowApp {
public:
    bool OnInit() override
    {
        RegisterPhotoPages();
        SetPageFactory("CDialogTransitionEffect",
                       [](wxWindow* parent) -> wxWindow* { return new CDialogTransitionEffect(parent); });
        if (!CSlideshowApp::OnInit())
            return false;
        const std::string folder = argc > 1 ? argv[1].utf8_string() : std::string();
        CallAfter([folder] {
            if (auto* top = dynamic_cast<CPanelStep1Top*>(LookupUIWindow("CPanelStep1Top")))
                top->ShowTransitionEffect();
            if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")); editor && !folder.empty())
                editor->AddPhotosFromFolder(folder);
        });
        return true;
    }
};

wxIMPLEMENT_APP(PreviewApp);
