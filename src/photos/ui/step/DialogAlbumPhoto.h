#pragma once
#include "ui/layout/LayoutManager.h"

#include <wx/panel.h>

class CDlgEditor;

// The photo step's lower page: the storyboard, filling it.
class CDialogAlbumPhoto : public wxPanel {
public:
    static constexpr int kDialogId = 308;

    CDialogAlbumPhoto(wxWindow* parent, int id = kDialogId);
    CDlgEditor* GetEditor() const { return m_editor; }

private:
    CLayoutManager m_layout;
    CDlgEditor* m_editor = nullptr;
};
