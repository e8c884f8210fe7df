/*
 * Lets the user tick the transition effects that a random choice may use, and keeps the answer as
 * text in the application settings. The constructor builds the list and its context menu, then
 * turns the stored text into check marks; OK turns the marks back into text for the same setting,
 * while Cancel leaves it alone. Row i of the list stands for effect i + 1 throughout, because
 * effect 0 is not listed, so filling, checking and storing must all keep that shift.
 */
#include "photos/ui/step/DlgRandomTransitionSet.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "photos/core/RandomTransitionSet.h"
#include "platform/imaging/ImageObj.h"
#include "platform/wx/WxIds.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

CDlgRandomTransitionSet::CDlgRandomTransitionSet(wxWindow* parent)
    : wxDialog(parent, wxids::ToWx(kDialogId), "Define Random Transition Effect Set", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, kLabelId, "Please check the transition effects from which random will choose:"),
               0, wxALL, 10);
    m_list = new wxCheckListBox(this, kListId, wxDefaultPosition, wxSize(380, 360), 0, nullptr, wxLB_EXTENDED);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    m_menu = std::make_unique<wxMenu>();
    m_menu->Append(wxids::ToWx(ID_CHECK_SELECTED), "Check Selected Effects");
    m_menu->Append(wxids::ToWx(ID_UNCHECK_SELECTED), "Uncheck Selected Effects");
    m_menu->AppendSeparator();
    m_menu->Append(wxids::ToWx(ID_CLEAR_ALL), "Clear All");
    TranslateMenu(m_menu.get());

    // The rows must exist before the loop below can check them.
    FillList();
    const TransitionChoice choice = ParseTransitionSet(GetAppData()->m_settings.transitionArray);
    for (int effect = 1; effect < kTransitionEffectCount; ++effect)
        m_list->Check(static_cast<unsigned>(effect - 1), choice[effect]);
    TranslateDialog(this, kDialogId);

    m_list->Bind(wxEVT_CONTEXT_MENU, &CDlgRandomTransitionSet::OnContextMenu, this);
    Bind(wxEVT_MENU, &CDlgRandomTransitionSet::OnMenu, this);
    // Stores first, then skips the event so that the dialog's own handling still closes it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (event.GetId() == wxID_OK)
            StoreChoice();
        event.Skip();
    });
    Centre();
}

CDlgRandomTransitionSet::~CDlgRandomTransitionSet() = default;

// Appends in effect order, which is what ties row to effect: effect 7 becomes row 6 with the text
// "[07] " and its name.
void CDlgRandomTransitionSet::FillList()
{
    for (int effect = 1; effect < kTransitionEffectCount; ++effect) {
        char text[300];
        std::snprintf(text, sizeof text, "[%02d] %s", effect,
                      LoadLangString(static_cast<int>(CImageObj::TransitionStringId(effect))).c_str());
        m_list->Append(wxString::FromUTF8(text));
    }
}

// Works on the highlighted rows, which are separate from the checked ones; wxLB_EXTENDED lets
// several be highlighted at once.
void CDlgRandomTransitionSet::CheckSelected(bool check)
{
    wxArrayInt selected;
    m_list->GetSelections(selected);
    for (int index : selected)
        m_list->Check(static_cast<unsigned>(index), check);
}

void CDlgRandomTransitionSet::ClearAll()
{
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        m_list->Check(i, false);
}

void CDlgRandomTransitionSet::StoreChoice()
{
    // Entry 0 stays false, as no row stands for it. The second loop bound keeps i + 1 inside the
    // array.
    TransitionChoice choice{};
    for (unsigned i = 0; i < m_list->GetCount() && i + 1 < choice.size(); ++i)
        choice[i + 1] = m_list->IsChecked(i);
    GetAppData()->m_settings.transitionArray = FormatTransitionSet(choice);
}

void CDlgRandomTransitionSet::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    // A menu asked for by keyboard carries no position and opens at the dialog's top-left corner.
    // Otherwise the point is in screen coordinates, while PopupMenu wants the dialog's own.
    point = point == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(point);
    PopupMenu(m_menu.get(), point);
}

void CDlgRandomTransitionSet::OnMenu(wxCommandEvent& event)
{
    switch (wxids::FromWx(event.GetId())) {
    case ID_CHECK_SELECTED: CheckSelected(true); return;
    case ID_UNCHECK_SELECTED: CheckSelected(false); return;
    case ID_CLEAR_ALL: ClearAll(); return;
    default: event.Skip(); return;
    }
}
