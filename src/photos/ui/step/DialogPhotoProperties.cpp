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

namespace {

constexpr unsigned kBackgroundBitmap = 359;
const wxColour kPageColour(238, 238, 238);

std::string WithSlash(std::string url)
{
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

} // namespace

CDialogPhotoProperties::CDialogPhotoProperties(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, wxSize(660, 212), wxBORDER_NONE | wxTAB_TRAVERSAL);
    SetBackgroundColour(kPageColour);
    LoadLangBitmap(m_background, kBackgroundBitmap);

    const int left = 20, labelWidth = 150, editLeft = left + labelWidth, editWidth = 440;
    new wxStaticText(this, ID_TITLE_LABEL, "Title:", wxPoint(left, 16), wxSize(labelWidth, -1));
    m_title = new wxTextCtrl(this, ID_TITLE, "", wxPoint(editLeft, 12), wxSize(editWidth, -1));
    m_help = new CHyperlinkStatic(this, ID_DESCRIPTION_LABEL, "Description (HTML):", wxPoint(left, 50),
                                  wxSize(labelWidth, 20));
    m_help->SetColors(*wxBLACK, wxColour(0, 0, 128), wxColour(0, 0, 128));
    m_help->SetURL(WithSlash(GetProductWebsiteUrl()) + kDescriptionHelpPage);
    m_description =
        new wxTextCtrl(this, ID_DESCRIPTION, "", wxPoint(editLeft, 46), wxSize(editWidth, 80), wxTE_MULTILINE);
    new wxStaticText(this, ID_LINK_LABEL, "Link URL:", wxPoint(left, 142), wxSize(labelWidth, -1));
    m_link = new wxTextCtrl(this, ID_LINK, "", wxPoint(editLeft, 138), wxSize(editWidth - 110, -1));
    auto* check =
        new wxButton(this, ID_CHECK_VALID, "Check Valid", wxPoint(editLeft + editWidth - 104, 137), wxSize(104, -1));
    auto* selected =
        new wxButton(this, ID_APPLY_TO_SELECTED, "Apply to Selected", wxPoint(editLeft, 172), wxSize(160, -1));
    auto* all = new wxButton(this, ID_APPLY_TO_ALL, "Apply to All", wxPoint(editLeft + 170, 172), wxSize(160, -1));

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
            Refresh();
        }
        event.Skip();
    });
    TranslateDialog(this, kDialogId);
    RegisterUIWindow("CDialogPhotoProperties", this);
}

void CDialogPhotoProperties::SetPhoto(_PHOTO_LIST_NODE* photo)
{
    m_photo = photo;
    m_title->Enable(photo != nullptr);
    m_description->Enable(photo != nullptr);
    if (!photo)
        return;
    // Filling the edits is no edit of the photo.
    m_filling = true;
    m_title->ChangeValue(wxString::FromUTF8(photo->title));
    m_description->ChangeValue(wxString::FromUTF8(photo->description));
    m_link->ChangeValue(wxString::FromUTF8(photo->link));
    m_filling = false;
}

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
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 200, 100, false);
}
