#pragma once
#include <wx/dialog.h>

#include <memory>

class wxCheckListBox;
class wxMenu;

// The effects that "Random" chooses from, kept in the transitionArray setting. Shown modally by
// the transition page's "Define Random Set" button; OK stores the checked effects.
class CDlgRandomTransitionSet : public wxDialog {
public:
    static constexpr int kDialogId = 385;
    static constexpr int kListId = 1191;
    static constexpr int kLabelId = 1192;
    static constexpr int kMenuId = 386;
    enum Command { ID_CHECK_SELECTED = 32843, ID_UNCHECK_SELECTED = 32844, ID_CLEAR_ALL = 32845 };

    explicit CDlgRandomTransitionSet(wxWindow* parent);
    ~CDlgRandomTransitionSet() override;

    wxCheckListBox* GetList() const { return m_list; }
    wxMenu* GetContextMenu() const { return m_menu.get(); }
    // The context menu's commands.
    void CheckSelected(bool check);
    void ClearAll();
    // What OK does: the checked effects become the setting's text.
    void StoreChoice();

private:
    void FillList();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    wxCheckListBox* m_list = nullptr;
    std::unique_ptr<wxMenu> m_menu;
};
