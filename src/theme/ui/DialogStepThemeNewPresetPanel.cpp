/*
 * Offers the template manager's classes in a combo and the shown class's templates in a list, and
 * turns the user's choices into the manager's current class and selected item. A choice goes to
 * the manager first, then to the project data, and only then are the property editor rebuilt and
 * the preview prepared, because both read the manager. Combo entries and m_shownClass are plain
 * pointers into the manager's classes, so the panel listens for their release and empties itself
 * first. Changes made elsewhere come back through SyncSelection or RefillClasses.
 */
#include "theme/ui/DialogStepThemeNewPresetPanel.h"

#include "app/core/AppData.h"
#include "theme/ui/DialogStepThemeNewOper.h"
#include "theme/ui/DialogStepThemeNewPropertyPanel.h"
#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "theme/ui/PresetListBox.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDialogStepThemeNewPresetPanel::CDialogStepThemeNewPresetPanel(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(240, 240, 240));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, 24538, "Category:"), 0, wxLEFT | wxTOP, 2);
    m_combo = new wxChoice(this, 24505);
    column->Add(m_combo, 0, wxEXPAND | wxALL, 2);
    m_list = new CPresetListBox(this, 24507);
    m_list->SetItemSize(196, 152);
    column->Add(m_list, 1, wxEXPAND | wxALL, 2);
    m_strip = new CImageButtonStrip(this, wxID_ANY, wxDefaultPosition, wxSize(182, 27));
    const ImageButtonRecord button{1, 0, 0, 0, 182, 27, 24006};
    const unsigned bitmaps[4] = {24532, 24531, 24529, 24530};
    m_strip->SetButtons(1, &button, bitmaps);
    m_strip->SetNotify(this, WM_THEME_PRESET_STRIP);
    m_strip->CreateToolTips(0);
    column->Add(m_strip, 0, wxALIGN_CENTER | wxALL, 4);
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    RefillClasses();

    m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCategoryChanged(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTemplateChanged(); });
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNewPresetPanel::OnViMessage, this);
    // Paired with RemoveListener in the destructor; without that the manager would keep a listener
    // that no longer exists.
    GetThemeTemplateManager()->AddListener(this);
}

CDialogStepThemeNewPresetPanel::~CDialogStepThemeNewPresetPanel()
{
    GetThemeTemplateManager()->RemoveListener(this);
}

void CDialogStepThemeNewPresetPanel::OnClassesReleasing()
{
    m_list->SetItems({});
    m_combo->Clear();
    // Cleared along with the controls, or a new class created at the same address would pass for
    // the one already shown and the list would stay empty.
    m_shownClass = nullptr;
}

void CDialogStepThemeNewPresetPanel::RefillClasses()
{
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    m_combo->Clear();
    for (int i = 0; i < manager->GetClassCount(); ++i)
        m_combo->Append(wxString::FromUTF8(TranslateWord(manager->GetClass(i)->GetDisplayName())),
                        manager->GetClass(i));
    int current = manager->GetCurrentClassIndex();
    // With classes but none current (-1), the first is displayed while the manager still has no
    // current class. With no classes the index stays -1, which clears the combo's selection, and
    // the list is emptied below.
    if (current < 0 && m_combo->GetCount() > 0)
        current = 0;
    m_combo->SetSelection(current);
    m_shownClass = nullptr;
    if (current >= 0)
        FillPresetList(manager->GetClass(current), true);
    else
        m_list->SetItems({});
}

void CDialogStepThemeNewPresetPanel::StoreInProject(CThemeTemplateClassItem* item)
{
    CAppData* data = GetAppData();
    data->SetThemeXmlFile(item->GetFileName());
    data->SetThemeXmlPath(item->GetCustomFolderRelPath());
    data->SetPresetXmlFile(item->GetBaseTemplateFileName());
    data->SetPresetXmlPath(item->GetPresetFolderRelPath());
}

int CDialogStepThemeNewPresetPanel::FillPresetList(CThemeTemplateClass* templateClass, bool force)
{
    if (!templateClass)
        return 0;
    // Skips a refill of the class already on display. Callers pass force when the class is the
    // same but its items or their texts may have changed.
    if (templateClass == m_shownClass && !force)
        return 1;
    m_shownClass = templateClass;
    std::vector<CThemeTemplateClassItem*> items;
    for (int i = 0; i < templateClass->GetItemCount(); ++i)
        items.push_back(templateClass->GetItem(i));
    m_list->SetItems(items);
    if (CThemeTemplateClassItem* selected = templateClass->GetSelectedItem()) {
        // Filling the list also writes to the project: showing a class makes its selected template
        // the project's theme. A class without a selected item leaves the project's four file
        // fields as they were.
        StoreInProject(selected);
        m_list->SetSelection(m_list->FindItem(selected));
    }
    return 1;
}

namespace {

// The editor is rebuilt before the preview is prepared. Either window may be absent from the
// lookup, and the other is still refreshed. The false argument leaves it to the preview to decide
// whether photos and music must be rendered again.
void RefreshEditorAndPreview()
{
    if (auto* properties = LookupThemeWindow<CDialogStepThemeNewPropertyPanel>("CDialogStepThemeNewPropertyPanel"))
        properties->RebuildEditor();
    if (auto* preview = LookupThemeWindow<CDialogStepThemeNewRightPanel>("CDialogStepThemeNewRightPanel"))
        preview->PreparePreview(false);
}

} // namespace

void CDialogStepThemeNewPresetPanel::OnCategoryChanged()
{
    const int index = m_combo->GetSelection();
    if (index < 0)
        return;
    auto* templateClass = static_cast<CThemeTemplateClass*>(m_combo->GetClientData(index));
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    // Picking the class that is already current ends here, so it does not restart the preview. A
    // class owned by another manager is ignored too.
    if (!templateClass || templateClass->GetOwner() != manager || templateClass == manager->GetCurrentClass())
        return;
    manager->SetCurrentClass(templateClass);
    FillPresetList(templateClass, false);
    RefreshEditorAndPreview();
}

void CDialogStepThemeNewPresetPanel::OnTemplateChanged()
{
    CThemeTemplateClassItem* item = m_list->GetItem(m_list->GetSelection());
    // A click on the template already selected changes nothing and must not stop and rebuild a
    // playing preview.
    if (!item || !item->GetOwnerClass() || item == item->GetOwnerClass()->GetSelectedItem())
        return;
    item->GetOwnerClass()->SelectItem(item);
    StoreInProject(item);
    RefreshEditorAndPreview();
}

void CDialogStepThemeNewPresetPanel::SyncSelection()
{
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CThemeTemplateClass* current = manager->GetCurrentClass();
    // The fill is forced because a load may have changed the class's selected item. Editor and
    // preview are not refreshed here, unlike after a choice by the user.
    if (current && current != m_shownClass) {
        m_combo->SetSelection(manager->GetCurrentClassIndex());
        FillPresetList(current, true);
    }
    CThemeTemplateClassItem* item = manager->GetCurrentClassItem();
    // The fill above has already selected the class's own item, so this moves the selection only
    // when the list still points elsewhere, as when the class stayed the same and only the
    // template changed.
    if (item && m_list->GetItem(m_list->GetSelection()) != item)
        m_list->SetSelection(m_list->FindItem(item));
}

void CDialogStepThemeNewPresetPanel::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_THEME_PRESET_STRIP) {
        if (auto* oper = LookupThemeWindow<CDialogStepThemeNewOper>("CDialogStepThemeNewOper"))
            oper->ShowPropertyPanel();
        return;
    }
    if (event.GetMessage() != WM_LANGUAGE_CHANGED) {
        event.Skip();
        return;
    }
    TranslateDialog(this, kDialogId);
    // Class names are translated when they are appended to the combo, so a language change needs a
    // complete refill.
    RefillClasses();
    Refresh();
}
