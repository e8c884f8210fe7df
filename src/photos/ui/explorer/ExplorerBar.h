#pragma once
#include "platform/wx/PaintablePicture.h"
#include "ui/layout/LayoutManager.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>
#include <string>

class CExplorerFileListCtrl;
class CSizerBar;
class CTreeFileCtrl;
class ViMessageEvent;
class wxMenu;
class wxTreeEvent;

// The folder browser of the photo step (dialog 299): the folder tree on the left, a splitter,
// and the file list on the right. Choosing a folder in the tree lists it; a right click on the
// list offers the views and thumbnail sizes. Registers itself as "ExplorerBar" and its list as
// "ExplorerFileListCtrl".
class CExplorerBar : public wxPanel, public LayoutMessageHandler {
public:
    static constexpr int kDialogId = 299;
    static constexpr int kTreeId = 1173;
    static constexpr int kSplitterId = 1174;
    static constexpr int kListId = 1175;
    static constexpr int kMenuId = 305;

    explicit CExplorerBar(wxWindow* parent, int id = kDialogId);
    ~CExplorerBar() override;

    // The tree's selected folder, or empty when there is none.
    std::string GetSelectedFolder() const;
    // Selects the folder in the tree without listing it again.
    void SelectFolderInTree(const std::string& path);

    CTreeFileCtrl* GetTree() const { return m_tree; }
    CExplorerFileListCtrl* GetFileList() const { return m_list; }
    wxMenu* GetViewMenu() const { return m_viewMenu.get(); }

    long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override;

    // The view menu's commands.
    void OnViewCommand(int commandId);

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnMessage(ViMessageEvent& event);
    void OnLanguageChanged();
    void LayoutPane();

    CLayoutManager m_layout;
    CSizerBar* m_splitter = nullptr;
    std::unique_ptr<wxMenu> m_viewMenu;
    CPaintablePicture m_background;
    CExplorerFileListCtrl* m_list = nullptr;
    int m_treeWidth = -1;
    bool m_suppressSelection = false;
    CTreeFileCtrl* m_tree = nullptr;
};
