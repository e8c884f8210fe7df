/*
 * Hosts three option pages in one dialog, with a category list to switch between them and a
 * caption above the visible one. The pages share a frame, and ShowPage shows one and hides the
 * others, so what the user enters on a page survives switching. OK goes through ApplyAndClose,
 * which checks the folders on the general page before any page stores its values. List entries,
 * captions and pages are tied together only by their index, 0 to 2.
 */
#include "ui/shell/DlgOptions.h"

#include "ui/shell/DlgOptBackgroundMusic.h"
#include "ui/shell/DlgOptGeneral.h"
#include "ui/shell/DlgOptImage.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/GradientCaption.h"
#include "ui/controls/OptionCategoryListBox.h"

#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace {

enum { kCategories = 1190, kCaption = 1215, kPageFrame = 1216 };

} // namespace

CDlgOptions::CDlgOptions(wxWindow* parent)
    : wxDialog(parent, kDialogId, "Options", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    // Filled before the first ShowPage call, which indexes it by page.
    m_captions = {LoadLangString(57592), LoadLangString(57593), LoadLangString(57594)};

    m_categories = new COptionCategoryListBox(this, kCategories, wxDefaultPosition, wxSize(104, -1));
    m_categories->CreateImageList();
    const int icons[3] = {0, 2, 3};
    const int texts[3] = {57589, 57590, 57591};
    // Items must be added in page order, because OnCategory passes the list index on to ShowPage.
    for (int i = 0; i < 3; ++i)
        m_categories->AddItem(LoadLangString(texts[i]), icons[i]);

    m_caption = new CGradientCaption(this, kCaption, wxDefaultPosition, wxSize(-1, 26));

    m_frame = new wxPanel(this, kPageFrame);
    m_general = new CDlgOptGeneral(m_frame);
    m_music = new CDlgOptBackgroundMusic(m_frame);
    m_image = new CDlgOptImage(m_frame);
    auto* pages = new wxBoxSizer(wxVERTICAL);
    // All three pages sit in the same sizer; a hidden one takes no space, so the visible page gets
    // the whole frame.
    for (wxWindow* page : std::initializer_list<wxWindow*>{m_general, m_music, m_image})
        pages->Add(page, 1, wxEXPAND);
    m_frame->SetSizer(pages);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_caption, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(m_frame, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_categories, 0, wxEXPAND | wxRIGHT, 8);
    body->Add(right, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    m_categories->Bind(wxEVT_LISTBOX, &CDlgOptions::OnCategory, this);
    // The event is not skipped, so wxDialog's own OK handling does not close the window and
    // ApplyAndClose can keep it open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyAndClose(); }, wxID_OK);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        event.Skip();
    });

    // Each page is laid out at its full size once, so the dialog fits the largest of them, in the
    // words of the current language.
    TranslateDialog(this, kDialogId);
    ShowPage(0);
    m_music->Show();
    m_image->Show();
    top->SetSizeHints(this);
    ShowPage(0);
    // SetSelection sends no list event, so the page and the selection each have to be set.
    m_categories->SetSelection(0);
    CentreOnParent();
    // Placed again once shown: the toolkit may move a window that was placed before it showed.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CallAfter([this] { CentreOnParent(); });
    });
}

CDlgOptions::~CDlgOptions() = default;

void CDlgOptions::ShowPage(int index)
{
    // Wraps any index into 0 to 2, negative ones too: 4 gives 1, and -1 gives 2.
    const int page = ((index % 3) + 3) % 3;
    for (wxWindow* each : std::initializer_list<wxWindow*>{m_general, m_music, m_image})
        each->Hide();
    (page == 0   ? static_cast<wxWindow*>(m_general)
     : page == 1 ? static_cast<wxWindow*>(m_music)
                 : static_cast<wxWindow*>(m_image))
        ->Show();
    m_current = page;
    // Showing or hiding a window does not move its siblings; the new page gets its place only with
    // this layout.
    m_frame->Layout();
    m_caption->SetCaptionText(m_captions[static_cast<size_t>(page)]);
}

std::string CDlgOptions::GetCaptionText() const
{
    return m_current >= 0 ? m_captions[static_cast<size_t>(m_current)] : std::string();
}

void CDlgOptions::OnCategory(wxCommandEvent&)
{
    const int selection = m_categories->GetSelection();
    // wxNOT_FOUND is -1, which ShowPage would wrap to the last page, so it is stopped here.
    if (selection != wxNOT_FOUND)
        ShowPage(selection % 3);
}

// CheckFolders comes first because the Apply calls store values as they go; after a failure none
// of them has run.
void CDlgOptions::ApplyAndClose()
{
    if (!m_general->CheckFolders()) {
        // The failing field is on the general page, which may be hidden when OK is pressed, so
        // that page is brought up.
        ShowPage(0);
        m_categories->SetSelection(0);
        return;
    }
    m_general->Apply();
    m_music->Apply();
    m_image->Apply();
    // EndModal is allowed only while the dialog runs modally; otherwise just the return code is
    // set and the window is left open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
