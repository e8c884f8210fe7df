#pragma once
#include <wx/toplevel.h>
#include <wx/weakref.h>

class wxIconizeEvent;

// Keeps a modal dialog and the main window together: minimising the dialog minimises the main
// window too, restoring either brings both back. The minimised dialog stays out of sight in its
// minimised state (hiding a modal dialog would end it). A member of the dialog.
class CMinimiseWithMainWindow {
public:
    explicit CMinimiseWithMainWindow(wxTopLevelWindow* dialog);
    ~CMinimiseWithMainWindow();
    CMinimiseWithMainWindow(const CMinimiseWithMainWindow&) = delete;
    CMinimiseWithMainWindow& operator=(const CMinimiseWithMainWindow&) = delete;

private:
    void OnDialogIconize(wxIconizeEvent& event);
    void OnMainIconize(wxIconizeEvent& event);

    wxTopLevelWindow* m_dialog;
    wxWeakRef<wxTopLevelWindow> m_main;
};
