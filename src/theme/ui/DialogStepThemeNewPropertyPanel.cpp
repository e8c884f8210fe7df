/*
 * Hosts the editor of the current template's properties and a two-button strip that leads back to
 * the preset panel or saves the edited values as a custom preset. Strip clicks and language
 * changes arrive as messages in OnViMessage, which passes them on to the public methods. Whatever
 * leaves, resizes or saves the editor first ends the edit in progress. A saved preset is added to
 * the current item's class, and the preset panel is then told to refill its list.
 */
#include "theme/ui/DialogStepThemeNewPropertyPanel.h"

#include "theme/ui/DialogStepThemeNewOper.h"
#include "theme/ui/DialogStepThemeNewPresetPanel.h"
#include "theme/ui/DlgCustomThemeName.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "platform/core/UIServices.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"

#include <wx/sizer.h>

CDialogStepThemeNewPropertyPanel::CDialogStepThemeNewPropertyPanel(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(240, 240, 240));
    m_editor = new CThemeTemplateManagerUIWnd(this, CThemeTemplateManagerUIWnd::kId, GetThemeTemplateManager());
    // Registered by name because other windows, such as the preview panel, look the editor up to
    // end its edit before they use the values.
    RegisterUIWindow("CThemeTemplateManagerUIWnd", m_editor);
    m_strip = new CImageButtonStrip(this, wxID_ANY, wxDefaultPosition, wxSize(246, 27));
    // The second button starts at 154, 5 pixels after the first one's width of 149, and ends at
    // 154 + 92 = 246, the width of the strip.
    const ImageButtonRecord buttons[2] = {{1, 0, 0, 0, 149, 27, 24007}, {1, 1, 154, 0, 92, 27, 24008}};
    const unsigned bitmaps[4] = {24533, 24536, 24534, 24535};
    m_strip->SetButtons(2, buttons, bitmaps);
    m_strip->SetNotify(this, WM_THEME_PROPERTY_STRIP);
    m_strip->CreateToolTips(0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(m_editor, 1, wxEXPAND);
    column->AddSpacer(4);
    column->Add(m_strip, 0, wxALIGN_CENTER_HORIZONTAL);
    column->AddSpacer(4);
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    m_editor->Rebuild();

    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // The edit is ended before the sizer moves the editor. Skip is needed, since the panel's
        // own layout runs from the same event.
        m_editor->EndEditActiveList();
        e.Skip();
    });
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNewPropertyPanel::OnViMessage, this);
}

void CDialogStepThemeNewPropertyPanel::RebuildEditor()
{
    m_editor->Rebuild();
}

void CDialogStepThemeNewPropertyPanel::GotoPresetPanel()
{
    m_editor->EndEditActiveList();
    if (auto* oper = LookupThemeWindow<CDialogStepThemeNewOper>("CDialogStepThemeNewOper"))
        oper->ShowPresetPanel();
}

void CDialogStepThemeNewPropertyPanel::SaveAsCustomPreset()
{
    // Ended before the save, so that a value still being typed is not left out of the preset.
    m_editor->EndEditActiveList();
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CThemeTemplateClassItem* item = manager->GetCurrentClassItem();
    // Without a current template there is nothing to save, so the name is not even asked for.
    if (!item)
        return;
    CDlgCustomThemeName dialog(wxGetTopLevelParent(this),
                               wxString::FromUTF8(TranslateWord(manager->GetRoot().GetDisplayName())));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = manager->SaveCustomPreset(dialog.GetThemeName().ToStdString(wxConvUTF8));
    if (path.empty()) {
        // A blank name or a file that could not be written: nothing was saved.
        GetUIServices().MessageBox(TranslateWord("The custom theme could not be saved."), std::string(),
                                   UIServices::OK | UIServices::ICONWARNING);
        return;
    }
    // The item was fetched before the dialog opened, so the new file joins the class that was
    // current then.
    if (CThemeTemplateClass* templateClass = item->GetOwnerClass()) {
        templateClass->AddTemplateFile(path);
        if (auto* presets = LookupThemeWindow<CDialogStepThemeNewPresetPanel>("CDialogStepThemeNewPresetPanel"))
            presets->FillPresetList(templateClass, true);
    }
}

void CDialogStepThemeNewPropertyPanel::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_THEME_PROPERTY_STRIP) {
        // The strip sends the button's index: 0 goes back to the presets, and the other button
        // saves.
        if (event.GetWParam() == 0)
            GotoPresetPanel();
        else
            SaveAsCustomPreset();
        return;
    }
    if (event.GetMessage() != WM_LANGUAGE_CHANGED) {
        event.Skip();
        return;
    }
    TranslateDialog(this, kDialogId);
    RebuildEditor();
    Refresh();
}
