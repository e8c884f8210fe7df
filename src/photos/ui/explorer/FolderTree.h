#pragma once
#include "photos/explorer/NetworkBrowser.h"

#include <wx/treectrl.h>

#include <memory>
#include <string>

// The record of each node of the folder tree.
class CTreeFileItemInfo : public wxTreeItemData {
public:
    std::string path;      // folder path; an smb:// address for network items; empty for Computer and Network
    std::string item_name; // the name a path component is matched against
    bool is_desktop = false;
    bool is_network = false;
    // Network items only: the entry's display type and address.
    int display_type = 0;
    std::string net_url;
};

// The folder tree of the explorer pane: Desktop at the root with the home, documents and
// pictures folders, the computer's drives (mount points) and the network below it. Branches are
// read when first opened and dropped when closed, so opening again shows the folder as it is now.
class CTreeFileCtrl : public wxTreeCtrl {
public:
    // Bits of SetOptions.
    enum {
        OPTION_SHOW_FILES = 1,
        OPTION_DRAG_DROP = 2,
        OPTION_RENAME = 4,
        OPTION_OPEN = 8,
        OPTION_PROPERTIES = 16,
        OPTION_DELETE = 32
    };

    CTreeFileCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CTreeFileCtrl() override;

    // Configuration; each call rebuilds the tree.
    void SetupImageList();
    void SetShowDesktopRoot(bool show);
    void SetShowNetwork(bool show);
    void SetShowFiles(bool show);
    void SetDriveHideFlags(unsigned flags);
    void SetOptions(unsigned options);

    // Rebuilds the whole tree and selects the node that was selected before.
    void RefreshTree();

    std::string GetSelectedPath() const;
    std::string GetItemPath(const wxTreeItemId& item) const;
    // Selects the node of a folder path, opening the nodes on the way; opens the node itself
    // when expand is set. Returns the node, or an invalid id when a component is not found.
    wxTreeItemId SetSelectedPath(const std::string& path, bool expand);
    bool IsShared(const std::string& path) const;
    // The node whose filled children include a server: the node itself, else the first found
    // below it, depth first; null when none.
    wxTreeItemId FindServerParent(const wxTreeItemId& node) const;
    // Replaces the browser the network branch is read with.
    void SetNetworkBrowser(std::unique_ptr<CNetworkBrowser> browser);

    wxTreeItemId GetComputerNode() const { return m_computer; }
    wxTreeItemId GetNetworkNode() const { return m_network; }
    wxTreeItemId GetDocumentsNode() const { return m_documents; }
    wxTreeItemId FindChild(const wxTreeItemId& parent, const std::string& name);

private:
    CTreeFileItemInfo* Info(const wxTreeItemId& item) const;
    wxTreeItemId InsertFileItem(const wxTreeItemId& parent, CTreeFileItemInfo* info, bool shared, int icon,
                                int openIcon, bool testChildren);
    void DeleteAllNodes();
    void DisplaySpecialFolders(const wxTreeItemId& root);
    void DisplayDrives(const wxTreeItemId& parent);
    void DisplayPath(const std::string& folder, const wxTreeItemId& parent);
    bool DisplayNetwork(const wxTreeItemId& node);
    // Selects a folder given as //server/share/... or smb://server/share/....
    wxTreeItemId SelectNetworkPath(const std::string& path, bool expand);
    void ExpandItem(const wxTreeItemId& item);
    void OpenNode(const wxTreeItemId& item);
    void RemoveNode(const wxTreeItemId& item);
    bool IsValidNode(const wxTreeItemId& item) const;

    void OnExpanding(wxTreeEvent& event);
    void OnCollapsed(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    bool m_showDesktopRoot = true;
    bool m_showNetwork = true;
    unsigned m_options = 0;
    unsigned m_driveHideFlags = 0;
    bool m_rebuilding = false;
    wxTreeItemId m_root;
    wxTreeItemId m_home;
    wxTreeItemId m_documents;
    wxTreeItemId m_pictures;
    wxTreeItemId m_computer;
    wxTreeItemId m_network;
    std::string m_documentsPath;
    std::unique_ptr<CNetworkBrowser> m_browser;
};
