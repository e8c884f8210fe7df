/*
 * Edits the texts of one photo in place, with no save step: SetPhoto fills the three edits from
 * the node, and each later change goes through OnEditChanged back into it. m_filling keeps these
 * two directions apart. The apply buttons work without a photo, as they hand the link text to the
 * CDlgEditor found in the UI registry and not to m_photo. PlaceControls measures the texts on
 * show, so it has to run after TranslateDialog.
 */
#include "photos/ui/step/DialogPhotoProperties.h"

#include "photos/ui/step/DlgEditor.h"
#include "photos/core/PhotoEdits.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/HyperlinkStatic.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/ShellLinks.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/UIRegistry.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

constexpr unsigned kBackgroundBitmap = 359;
const wxColour kPageColour(238, 238, 238);

// Ends a base address with a slash so that a page name can be appended. An empty string stays
// empty; back() may not be called on one.
std::string WithSlash(std::string url)
{
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

// Left edge of the labels and the least width of their column.
constexpr int kLeft = 20;
constexpr int kLabelWidth = 150;

} // namespace

CDialogPhotoProperties::CDialogPhotoProperties(wxWindow* parent, int id)
{
    // wxAutoBufferedPaintDC needs this style, and with it OnPaint has to cover the whole client
    // area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, wxSize(660, 212), wxBORDER_NONE | wxTAB_TRAVERSAL);
    SetBackgroundColour(kPageColour);
    LoadLangBitmap(m_background, kBackgroundBitmap);

    new wxStaticText(this, ID_TITLE_LABEL, "Title:");
    m_title = new wxTextCtrl(this, ID_TITLE, "");
    m_help = new CHyperlinkStatic(this, ID_DESCRIPTION_LABEL, "Description (HTML):", wxPoint(kLeft, 50),
                                  wxSize(kLabelWidth, 20));
    m_help->SetColors(*wxBLACK, wxColour(0, 0, 128), wxColour(0, 0, 128));
    m_help->SetURL(WithSlash(GetProductWebsiteUrl()) + kDescriptionHelpPage);
    m_description = new wxTextCtrl(this, ID_DESCRIPTION, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    new wxStaticText(this, ID_LINK_LABEL, "Link URL:");
    m_link = new wxTextCtrl(this, ID_LINK, "");
    auto* check = new wxButton(this, ID_CHECK_VALID, "Check Valid");
    auto* selected = new wxButton(this, ID_APPLY_TO_SELECTED, "Apply to Selected");
    auto* all = new wxButton(this, ID_APPLY_TO_ALL, "Apply to All");

    // The same state SetPhoto(nullptr) leaves: the link stays enabled, since it can be applied
    // without a single photo being shown.
    m_title->Enable(false);
    m_description->Enable(false);
    for (wxTextCtrl* edit : {m_title, m_description, m_link})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEditChanged(); });
    check->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheckValid(); });
    selected->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApplyToSelected(); });
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApplyToAll(); });
    Bind(wxEVT_PAINT, &CDialogPhotoProperties::OnPaint, this);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED) {
            TranslateDialog(this, kDialogId);
            PlaceControls();
            Refresh();
        }
        event.Skip();
    });
    TranslateDialog(this, kDialogId);
    PlaceControls();
    RegisterUIWindow("CDialogPhotoProperties", this);
}

// Rows stay at fixed heights; only widths and left edges follow the texts. If the widest label
// needs 180 pixels, the column becomes 188 and the edits start at 208.
void CDialogPhotoProperties::PlaceControls()
{
    // The labels' column and the buttons are as wide as their present texts need, never narrower
    // than the page was drawn with.
    int labelWidth = kLabelWidth;
    for (int id : {ID_TITLE_LABEL, ID_DESCRIPTION_LABEL, ID_LINK_LABEL})
        if (wxWindow* label = FindWindow(id))
            labelWidth = std::max(labelWidth, label->GetBestSize().x + 8);
    const auto buttonWidth = [this](int id, int least) {
        wxWindow* button = FindWindow(id);
        return button ? std::max(least, button->GetBestSize().x) : least;
    };
    const int editLeft = kLeft + labelWidth, editWidth = 440;
    const int checkWidth = buttonWidth(ID_CHECK_VALID, 104);
    const int selectedWidth = buttonWidth(ID_APPLY_TO_SELECTED, 160);
    const int allWidth = buttonWidth(ID_APPLY_TO_ALL, 160);
    // A height of -1 stands for the control's own best height.
    const auto place = [this](int id, int x, int y, int width, int height) {
        if (wxWindow* window = FindWindow(id))
            window->SetSize(x, y, width, height == -1 ? window->GetBestSize().y : height);
    };
    place(ID_TITLE_LABEL, kLeft, 16, labelWidth, -1);
    place(ID_TITLE, editLeft, 12, editWidth, -1);
    m_help->Move(kLeft, 50);
    place(ID_DESCRIPTION, editLeft, 46, editWidth, 80);
    place(ID_LINK_LABEL, kLeft, 142, labelWidth, -1);
    // The link edit shares its row with the check button: a button 104 wide leaves it 440 - 104 -
    // 6 = 330, and the button ends flush with the edits above.
    place(ID_LINK, editLeft, 138, editWidth - checkWidth - 6, -1);
    place(ID_CHECK_VALID, editLeft + editWidth - checkWidth, 137, checkWidth, -1);
    place(ID_APPLY_TO_SELECTED, editLeft, 172, selectedWidth, -1);
    place(ID_APPLY_TO_ALL, editLeft + selectedWidth + 10, 172, allWidth, -1);
}

// Null leaves the old texts in the edits and only disables title and description. The node is not
// copied: OnEditChanged writes through this pointer, so the node must live until SetPhoto is
// called again.
void CDialogPhotoProperties::SetPhoto(_PHOTO_LIST_NODE* photo)
{
    m_photo = photo;
    m_title->Enable(photo != nullptr);
    m_description->Enable(photo != nullptr);
    if (!photo)
        return;
    // Filling the edits is no edit of the photo.
    m_filling = true;
    // ChangeValue sends no text event, unlike SetValue. The flag guards the same point: an event
    // arriving halfway would write the previous photo's remaining texts into this one.
    m_title->ChangeValue(wxString::FromUTF8(photo->title));
    m_description->ChangeValue(wxString::FromUTF8(photo->description));
    m_link->ChangeValue(wxString::FromUTF8(photo->link));
    m_filling = false;
}

// Stores all three texts whichever edit changed, so the edits must hold this photo's texts
// whenever it gets past the check.
void CDialogPhotoProperties::OnEditChanged()
{
    if (m_filling || !m_photo)
        return;
    SetPhotoTitle(*m_photo, m_title->GetValue().utf8_string());
    SetPhotoDescription(*m_photo, m_description->GetValue().utf8_string());
    SetPhotoLink(*m_photo, m_link->GetValue().utf8_string());
}

void CDialogPhotoProperties::OnCheckValid()
{
    GetUIServices().OpenUrl(m_link->GetValue().utf8_string());
}

void CDialogPhotoProperties::OnApplyToSelected()
{
    // With no editor registered the cast gives null and the click does nothing.
    if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")))
        editor->ApplyLinkToSelected(m_link->GetValue().utf8_string());
}

void CDialogPhotoProperties::OnApplyToAll()
{
    if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")))
        editor->ApplyLinkToAll(m_link->GetValue().utf8_string());
}

void CDialogPhotoProperties::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(kPageColour));
    dc.Clear();
    const wxSize size = GetClientSize();
    // If the bitmap did not load, the plain page colour remains.
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 200, 100, false);
}
