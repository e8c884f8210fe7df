/*
 * Shows the basic themes and the photo decorations and keeps the project's choice in step with the
 * two lists. A row's index is at once its place in m_entries and the theme id stored in the
 * project. Selecting a theme also passes its size rules to the options panel, found by its
 * registered name. LoadSelection runs at construction, on show and after a project loads;
 * SaveSelection runs on hide and on commit, in theme mode 0.
 */
#include "theme/ui/DialogThemeTemplate.h"

#include "app/core/AppData.h"
#include "theme/step/BasicThemeTables.h"
#include "theme/ui/DialogThemeOption.h"
#include "theme/model/TemplatePaths.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/shell/FramedBackground.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/ShellRequests.h"
#include "ui/controls/ThemeListBox.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CDialogThemeTemplate::CDialogThemeTemplate(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(238, 238, 238));
    UseFramedBackground(this, 358);
    RegisterUIWindow("CDialogThemeTemplate", this);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, 1104, "Theme"), wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box->GetStaticBox(), 1095, "Decorate the photo with:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    m_decoration = new wxChoice(box->GetStaticBox(), 1072);
    row->Add(m_decoration, 0);
    box->Add(row, 0, wxALL, 4);
    m_list = new CThemeListBox(box->GetStaticBox(), 1098);
    m_list->SetItemSize(150, 180);
    m_list->SetColumnWidth(180);
    box->Add(m_list, 1, wxEXPAND | wxALL, 4);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 8);
    SetSizer(outer);
    FillDecorations();
    LoadThemeList();
    TranslateDialog(this, kDialogId);

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectTheme(); });
    m_decoration->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (m_decoration->GetSelection() >= 0)
            GetAppData()->SetDecoration(m_decoration->GetSelection());
    });
    Bind(wxEVT_VI_MESSAGE, &CDialogThemeTemplate::OnViMessage, this);
    Bind(wxEVT_SHOW, &CDialogThemeTemplate::OnShow, this);
    LoadSelection();
}

// Reads the list again and replaces m_entries and the rows together, because SelectTheme uses a
// row index to look up its entry. The selection is not kept here; the caller sets it again.
void CDialogThemeTemplate::LoadThemeList()
{
    m_list->ClearThemes();
    m_entries = LoadBasicThemeList(GetBasicThemeListPath());
    // The list numbers the captions and translates the names itself.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // A preview that is unset or not a regular file is passed as an empty path.
        const std::string& preview = m_entries[i].previewPath;
        m_list->AddTheme(m_entries[i].name, !preview.empty() && IsRegularFile(preview) ? preview : "", i);
    }
}

void CDialogThemeTemplate::FillDecorations()
{
    // The index survives the refill because the table's order does not depend on the language.
    const int selected = m_decoration->GetSelection();
    m_decoration->Clear();
    for (const DecorationRecord& row : kDecorationRecords)
        m_decoration->Append(LangText(row.nameStringId));
    m_decoration->SetSelection(selected);
}

void CDialogThemeTemplate::LoadSelection()
{
    CAppData* data = GetAppData();
    const int decoration = data->GetDecorationId();
    m_decoration->SetSelection(decoration >= 0 && decoration < kDecorationCount ? decoration : wxNOT_FOUND);
    const int count = static_cast<int>(m_list->GetItemCount());
    if (count > 0) {
        // Brings a stored id into the list's range: with 8 themes, 10 becomes 2, and -1 stays -1
        // after the first remainder, then becomes 7 once count is added. The check above keeps an
        // empty list from dividing by 0.
        const int id = ((data->GetThemeId() % count) + count) % count;
        data->SetThemeId(id);
        m_list->SetSelection(id);
    }
}

void CDialogThemeTemplate::SaveSelection()
{
    // Also applies the theme's size and thumbnail setting again, not just its id.
    SelectTheme();
    // Without a choice -1 is stored, which the movie build reads as no decoration.
    GetAppData()->SetDecorationId(m_decoration->GetSelection());
}

void CDialogThemeTemplate::SelectTheme()
{
    const int selected = m_list->GetSelection();
    if (selected < 0)
        return;
    CAppData* data = GetAppData();
    data->SetThemeId(selected);
    if (selected < static_cast<int>(m_entries.size())) {
        const BasicThemeEntry& entry = m_entries[selected];
        // Goes through the options panel, since the size fields there have to be locked or freed
        // too. Without that window the sizes stay as they are.
        if (auto* options = LookupThemeWindow<CDialogThemeOption>("CDialogThemeOption"))
            options->ApplyThemeSize(entry.fixedSize, entry.width, entry.height, entry.photoWidth, entry.photoHeight);
        data->SetThemeThumbnails(entry.thumbnail ? 1 : 0);
    }
}

void CDialogThemeTemplate::OnShow(wxShowEvent& event)
{
    event.Skip();
    OnStepShown(event.IsShown());
}

void CDialogThemeTemplate::OnStepShown(bool shown)
{
    // Only the basic step's own values flow back; while a template theme is shown the project's
    // values come from the template editor.
    if (shown)
        LoadSelection();
    else if (GetAppData()->GetThemeMode() == 0)
        SaveSelection();
}

void CDialogThemeTemplate::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_SHELL_COMMIT_PROJECT:
        // While a template theme is shown these values are not being edited here.
        if (GetAppData()->GetThemeMode() == 0)
            SaveSelection();
        return;
    case WM_PROJECT_LOADED: LoadSelection(); return;
    case WM_THEME_STEP_SHOW: OnStepShown(event.GetWParam() != 0); return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        {
            const int selected = m_list->GetSelection();
            // The rows are rebuilt with drawing held back, and the old selection returns only if
            // the reloaded list still has that row.
            m_list->Freeze();
            LoadThemeList();
            if (selected >= 0 && selected < static_cast<int>(m_list->GetItemCount()))
                m_list->SetSelection(selected);
            m_list->Thaw();
        }
        FillDecorations();
        return;
    default: event.Skip();
    }
}
