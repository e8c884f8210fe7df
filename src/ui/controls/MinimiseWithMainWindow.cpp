/*
 * Passes minimise and restore events between a dialog and the top-level window above its parent.
 */
#include "ui/controls/MinimiseWithMainWindow.h"

#include <wx/toplevel.h>

CMinimiseWithMainWindow::CMinimiseWithMainWindow(wxTopLevelWindow* dialog) : m_dialog(dialog)
{
    wxWindow* parent = dialog->GetParent();
    // Without a parent there is no main window, and the dialog minimises alone.
    m_main = parent ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent)) : nullptr;
    m_dialog->Bind(wxEVT_ICONIZE, &CMinimiseWithMainWindow::OnDialogIconize, this);
    if (m_main)
        m_main->Bind(wxEVT_ICONIZE, &CMinimiseWithMainWindow::OnMainIconize, this);
}

CMinimiseWithMainWindow::~CMinimiseWithMainWindow()
{
    // The dialog must still exist here, which holds for a member of it.
    m_dialog->Unbind(wxEVT_ICONIZE, &CMinimiseWithMainWindow::OnDialogIconize, this);
    if (m_main)
        m_main->Unbind(wxEVT_ICONIZE, &CMinimiseWithMainWindow::OnMainIconize, this);
}

void CMinimiseWithMainWindow::OnDialogIconize(wxIconizeEvent& event)
{
    event.Skip();
    if (!m_main)
        return;
    m_main->Iconize(event.IsIconized());
}

void CMinimiseWithMainWindow::OnMainIconize(wxIconizeEvent& event)
{
    event.Skip();
    // Only restoring is passed on to the dialog.
    if (!event.IsIconized()) {
        m_dialog->Iconize(false);
        m_dialog->Raise();
    }
}
