/*
 * Builds a modal popup of swatch windows and one button, and reduces each outcome to an index plus
 * a dialog result. ChooseSwatch() and OnOther() store m_chosen and update the shared table before
 * they call Finish(), so the owner can read the index as soon as ShowModal() returns. Esc and the
 * loss of activation go to Finish() as well, with wxID_CANCEL.
 */
#include "ui/controls/ColorPopupDialog.h"

#include "app/core/Localisation.h"
#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/controls/ColorTable.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>

#include <algorithm>

namespace {

// One swatch: filled with its table colour inside a sunken edge.
class ColorSwatch : public wxWindow {
public:
    // The table index follows from the window id: swatch 5107 shows colour 6.
    ColorSwatch(CColorPopupDialog* parent, int swatchId, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, wxids::ToWx(swatchId), pos, size, wxBORDER_SUNKEN),
          m_index(swatchId - CColorPopupDialog::kFirstSwatchId)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetCursor(wxCursor(wxCURSOR_HAND));
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetPen(*wxTRANSPARENT_PEN);
            // Looked up at each paint, so the swatch shows what the table holds then, including a
            // slot replaced earlier.
            dc.SetBrush(wxBrush(CColorPickerButton::ToColour(CColorTable::Shared().GetColor(m_index))));
            const wxSize size = GetClientSize();
            dc.DrawRectangle(0, 0, size.x + 1, size.y + 1);
        });
        Bind(wxEVT_LEFT_UP,
             [this, parent](wxMouseEvent&) { parent->ChooseSwatch(CColorPopupDialog::kFirstSwatchId + m_index); });
    }

private:
    int m_index;
};

} // namespace

CColorPopupDialog::CColorPopupDialog(CColorPickerButton* owner)
    : wxDialog(owner ? wxGetTopLevelParent(owner) : nullptr, wxids::ToWx(kDialogId), wxEmptyString, wxDefaultPosition,
               wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS),
      m_owner(owner)
{
    // Dialog 134 is 74 x 73 dialog units: five rows of four swatches, then "Other...".
    SetClientSize(ConvertDialogToPixels(wxSize(74, 73)));
    const int xs[] = {1, 19, 37, 55};
    const int ys[] = {1, 12, 24, 36, 48};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Ids run row by row: row 2, column 1 is 5110, table index 9. The dialog owns the
            // windows created here and deletes them.
            const int id = kFirstSwatchId + row * 4 + column;
            new ColorSwatch(this, id, ConvertDialogToPixels(wxPoint(xs[column], ys[row])),
                            ConvertDialogToPixels(wxSize(17, 10)));
        }
    }
    const std::string otherText = GetLangDialogText(kDialogId, kOtherId);
    auto* other = new wxButton(this, wxids::ToWx(kOtherId), ToWx(otherText.empty() ? "Other..." : otherText),
                               ConvertDialogToPixels(wxPoint(1, 60)), ConvertDialogToPixels(wxSize(70, 11)));
    other->Bind(wxEVT_BUTTON, &CColorPopupDialog::OnOther, this);
    Bind(wxEVT_ACTIVATE, &CColorPopupDialog::OnActivate, this);
    Bind(wxEVT_SHOW, &CColorPopupDialog::OnShow, this);
    // The char hook sees Esc before the focused child does, so it works wherever the focus is.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Finish(wxID_CANCEL);
        else
            event.Skip();
    });

    if (m_owner) {
        const int display = wxDisplay::GetFromWindow(m_owner);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
        // Must come after SetClientSize(), since the placement depends on the popup's final size.
        SetPosition(PlacePopup(m_owner->GetScreenRect(), GetSize(), screen));
    }
}

wxPoint CColorPopupDialog::PlacePopup(const wxRect& button, const wxSize& popup, const wxRect& screen)
{
    // GetBottom() is the last row inside a rectangle, hence the + 1 here and below. On a screen
    // 1080 high, a button at y 1000 and 20 high puts a popup of 150 at 1020; it would end at 1170,
    // so it moves up to 850.
    wxPoint at(button.GetLeft(), button.GetBottom() + 1);
    if (at.y + popup.y > screen.GetBottom() + 1)
        at.y = button.GetTop() - popup.y;
    // On a screen 1920 wide, a popup of 120 at x 1850 sticks out by 50 and moves to 1800.
    const int overRight = at.x + popup.x - (screen.GetRight() + 1);
    if (overRight > 0)
        at.x -= overRight;
    return at;
}

void CColorPopupDialog::ChooseSwatch(int swatchId)
{
    if (swatchId < kFirstSwatchId || swatchId >= kFirstSwatchId + CColorTable::kCount)
        return;
    m_chosen = swatchId - kFirstSwatchId;
    CColorTable::Shared().Choose(m_chosen);
    Finish(wxID_OK);
}

void CColorPopupDialog::OnOther(wxCommandEvent&)
{
    wxColourData data;
    data.SetChooseFull(true);
    if (m_owner)
        data.SetColour(CColorPickerButton::ToColour(m_owner->m_color));
    // The colour dialog takes the activation from the popup; without this flag OnActivate() would
    // treat that as a cancel.
    m_inColourDialog = true;
    wxColourDialog dialog(this, &data);
    const int result = dialog.ShowModal();
    m_inColourDialog = false;
    if (result != wxID_OK)
        return; // the popup stays open
    // The index is either a swatch that already had this colour or the slot that was overwritten
    // with it.
    m_chosen = CColorTable::Shared().ChooseOther(CColorPickerButton::FromColour(dialog.GetColourData().GetColour()));
    Finish(wxID_OK);
}

void CColorPopupDialog::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        Raise();
    event.Skip();
}

void CColorPopupDialog::OnActivate(wxActivateEvent& event)
{
    // A click anywhere outside takes the activation away: that cancels, as it does for menus.
    if (!event.GetActive() && !m_inColourDialog)
        CallAfter([this] { Finish(wxID_CANCEL); });
    event.Skip();
}

void CColorPopupDialog::Finish(int result)
{
    // Closing can itself deactivate the popup and queue another Finish(). The first result stands,
    // so a cancel cannot follow wxID_OK, and EndModal() is called only while the dialog is modal.
    if (m_finished || !IsModal())
        return;
    m_finished = true;
    EndModal(result);
}
