/*
 * Edits the title, description, tags and privacy of the album to be uploaded. The constructor
 * loads the values from the application data into the controls and OnApply writes them back, so
 * edits stay in the controls until the page is applied.
 */
#include "publish/ui/MoravelInfo.h"

#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/ui/PublishUi.h"
#include "ui/shell/LangWindow.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CMoravelInfo::CMoravelInfo(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    m_title = new wxTextCtrl(this, 1157, wxString(), wxDefaultPosition, wxSize(300, -1));
    m_description = new wxTextCtrl(this, 1006, wxString(), wxDefaultPosition, wxSize(300, 70), wxTE_MULTILINE);
    m_tags = new wxTextCtrl(this, 1158, wxString(), wxDefaultPosition, wxSize(300, -1));
    // wxRB_GROUP starts a new radio group, and the next radio button, created without the flag,
    // joins it. The two must be created in this order for one to switch the other off.
    m_public = new wxRadioButton(this, 1159, "Public", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_private = new wxRadioButton(this, 1160, "Private");
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    // Only the second column takes spare width, so the fields widen with the window while the
    // labels keep their size.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, 1163, "Album title:"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(m_title, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1164, "Description:"), 0, wxALIGN_TOP | wxALIGN_RIGHT);
    grid->Add(m_description, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1165, "Tags:"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(m_tags, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1167, "Album privacy"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(m_public, 0, wxRIGHT, 16);
    radios->Add(m_private);
    grid->Add(radios);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(grid, 0, wxEXPAND | wxALL, 12);
    column->AddStretchSpacer();
    SetSizer(column);

    std::string title, description, tags;
    // Privacy 1 selects the private button; any other value, such as 0 or -1, selects the public
    // one.
    const int privacy = GetAppData()->GetAlbumInfo(title, description, tags);
    m_title->ChangeValue(ToWx(title));
    m_description->ChangeValue(ToWx(description));
    m_tags->ChangeValue(ToWx(tags));
    (privacy == 1 ? m_private : m_public)->SetValue(true);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

void CMoravelInfo::OnApply()
{
    // Gives 1 for private, 0 for public and -1 when neither button is set. The constructor selects
    // one of them, so -1 is just a fallback.
    const int privacy = m_private->GetValue() ? 1 : m_public->GetValue() ? 0 : -1;
    GetAppData()->SetAlbumInfo(FromWx(m_title->GetValue()), FromWx(m_description->GetValue()),
                               FromWx(m_tags->GetValue()), privacy);
}

// There is no check that could refuse, so the result is 1 even with an empty title. The page
// pointer must not be null.
int ApplyPropertyPage(CMoravelInfo* page)
{
    page->OnApply();
    return 1;
}
