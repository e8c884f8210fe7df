#pragma once
#include "theme/model/ThemeModelListener.h"

#include <wx/panel.h>

class CImageButtonStrip;
class CPresetListBox;
class CThemeTemplateClass;
class CThemeTemplateClassItem;
class ViMessageEvent;
class wxChoice;

// The template chooser: a combo of template classes and the templates of the chosen class.
class CDialogStepThemeNewPresetPanel : public wxPanel, private ThemeModelListener {
public:
    static constexpr int kDialogId = 24502;

    explicit CDialogStepThemeNewPresetPanel(wxWindow* parent);
    ~CDialogStepThemeNewPresetPanel() override;

    // Shows the templates of a class (again when forced); 0 for no class.
    int FillPresetList(CThemeTemplateClass* templateClass, bool force);
    // Follows the manager's current class and template after a load.
    void SyncSelection();
    void RefillClasses();

    CPresetListBox* GetList() const { return m_list; }
    wxChoice* GetCombo() const { return m_combo; }
    CImageButtonStrip* GetStrip() const { return m_strip; }
    CThemeTemplateClass* GetShownClass() const { return m_shownClass; }

    void OnCategoryChanged();
    void OnTemplateChanged();

private:
    // The combo and the list show the manager's classes; they are emptied before those go.
    void OnClassesReleasing() override;
    static void StoreInProject(CThemeTemplateClassItem* item);
    void OnViMessage(ViMessageEvent& event);

    wxChoice* m_combo = nullptr;
    CPresetListBox* m_list = nullptr;
    CImageButtonStrip* m_strip = nullptr;
    CThemeTemplateClass* m_shownClass = nullptr;
};
