#pragma once
#include <wx/panel.h>

class CPanelPublishTop;
class CPanelOutput;

// The Publish step: the output-kind panel on top, the publish (or burn) page below.
class CDialogStepPublish : public wxPanel {
public:
    static constexpr int kDialogId = 298;

    explicit CDialogStepPublish(wxWindow* parent);

private:
    void PlacePanels();

    CPanelPublishTop* m_top = nullptr;
    CPanelOutput* m_output = nullptr;
};
