#pragma once
#include "theme/model/ThemeModelListener.h"

#include <wx/notebook.h>

#include <string>
#include <unordered_map>
#include <vector>

class CShockwaveFlash;
class CThemeTemplateItem;
class CThemeTemplateManager;
class CThemeTemplatePropWnd;
class CZortColorProp;
class ViMessageEvent;
class wxPGProperty;
class wxPropertyGridEvent;

// The template property editor: one tab per template group, one property group per category,
// one property per visible item. Edits go straight into the items' values.
class CThemeTemplateManagerUIWnd : public wxNotebook, private ThemeModelListener {
public:
    static constexpr int kId = 24503;

    CThemeTemplateManagerUIWnd(wxWindow* parent, int id, CThemeTemplateManager* manager);
    ~CThemeTemplateManagerUIWnd() override;

    // Rebuilds every tab from the loaded template; lists are kept and reused.
    void Rebuild();
    void EndEditActiveList();
    void OnActiveTabChanged(int tab);
    // Carries the movie background colour and the two durations between editor and project.
    void SyncToProject();
    void SyncFromProject();
    // Puts a changed property's value into its item (and every sub-property's for a group).
    void OnPropertyChanged(wxPGProperty* property);

    // Shows the movie at path over the screen rectangle, or only moves it there when it is
    // already showing that movie.
    void ShowOrMoveSwfPreview(const wxRect& screenRect, const std::string& path);
    void HideSwfPreview();
    CShockwaveFlash* GetSwfPreview() const { return m_swfPreview; }
    const std::string& GetSwfPreviewPath() const { return m_swfPath; }

    int GetListCount() const { return static_cast<int>(m_lists.size()); }
    CThemeTemplatePropWnd* GetList(int i) const { return m_lists[i]; }

private:
    void OnTemplateReleasing() override;
    // Empties every list and forgets the properties it kept.
    void ClearLists();
    wxPGProperty* MakeProperty(CThemeTemplateItem* item);
    void OnGridChanged(wxPropertyGridEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnViMessage(ViMessageEvent& event);

    CThemeTemplateManager* m_manager;
    std::vector<CThemeTemplatePropWnd*> m_lists;
    CZortColorProp* m_colorProp = nullptr;
    wxPGProperty* m_transitionProp = nullptr;
    wxPGProperty* m_showProp = nullptr;
    CShockwaveFlash* m_swfPreview = nullptr;
    std::string m_swfPath;
    // The items the properties were made for, with their name and category at that time.
    std::unordered_map<const CThemeTemplateItem*, std::string> m_known;
};
