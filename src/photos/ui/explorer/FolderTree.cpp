/*
 * Fills the folder tree branch by branch: nodes start as empty entries with an expand button, and
 * ExpandItem reads their content when they are first opened, by mouse or through OpenNode. It
 * chooses the reader by the kind of node: special folders, drives, network entries or plain
 * subfolders. Closing a branch drops its children, so the next opening reads them again. Selecting
 * by path walks down from the closest known node and opens each level before looking for the next
 * name in it. The ids of the special nodes are shared state that is valid until the tree is
 * rebuilt.
 */
#include "photos/ui/explorer/FolderTree.h"

#include "app/core/Localisation.h"
#include "photos/explorer/ExplorerFileItem.h"
#include "photos/ui/explorer/ExplorerSysImageList.h"
#include "photos/explorer/FolderTreeModel.h"
#include "photos/explorer/ShareList.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Utf8.h"
#include "platform/wx/WxIds.h"

#include <optional>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <glib.h>

namespace {

// The drive filter: removable, remote, CD-ROM and RAM drives are hidden.
constexpr unsigned kDefaultDriveHideFlags = 53;

// Keeps a lone slash, so the root stays "/" while "/a//" becomes "/a".
std::string NoSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string BaseName(const std::string& path)
{
    const std::string trimmed = NoSlash(path);
    const auto slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string HomeDir()
{
    const char* home = g_get_home_dir();
    return home ? NoSlash(home) : std::string();
}

// The user's folder of that kind; without a user-dirs setting, the usual folder in the home
// folder when it exists.
std::string SpecialDir(GUserDirectory which, const char* usualName)
{
    if (const char* dir = g_get_user_special_dir(which))
        return NoSlash(dir);
    const std::string usual = HomeDir() + "/" + usualName;
    // An empty result means there is no such folder, and DisplaySpecialFolders then leaves the
    // node out.
    return IsFolder(usual) ? usual : std::string();
}

// True for the folder itself and whatever lies below it. The character after the prefix must be a
// slash, so "/home/ab" does not count as lying in "/home/a".
bool StartsWithFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    // The root needs its own test: in "/etc" the character after the prefix "/" is "e", not a
    // slash.
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

} // namespace

CTreeFileCtrl::CTreeFileCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, wxids::ToWx(id), pos, size,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_THEME),
      m_driveHideFlags(kDefaultDriveHideFlags)
{
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CTreeFileCtrl::OnExpanding, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CTreeFileCtrl::OnCollapsed, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CTreeFileCtrl::OnSelChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CTreeFileCtrl::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &CTreeFileCtrl::OnKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CTreeFileCtrl::OnContextMenu, this);
}

// Deleting items can raise selection events. The flag makes OnSelChanged ignore them while the
// nodes are going away.
CTreeFileCtrl::~CTreeFileCtrl()
{
    m_rebuilding = true;
    DeleteAllItems();
}

// SetImageList does not take ownership, so the list stays with the shared object and the tree must
// not delete it. The rebuild gives the nodes their icon indexes from that list.
void CTreeFileCtrl::SetupImageList()
{
    SetImageList(GetSharedSysImageList().GetSmall());
    RefreshTree();
}

// The setters rebuild only what they change: the explorer sets all of them while it starts,
// and each rebuild lists the special folders and looks up their icons again.
void CTreeFileCtrl::SetShowDesktopRoot(bool show)
{
    if (m_showDesktopRoot == show)
        return;
    m_showDesktopRoot = show;
    RefreshTree();
}

void CTreeFileCtrl::SetShowNetwork(bool show)
{
    if (m_showNetwork == show)
        return;
    m_showNetwork = show;
    RefreshTree();
}

void CTreeFileCtrl::SetShowFiles(bool show)
{
    // The tree lists folders only; the setting is kept for its option bit.
    const unsigned options = show ? (m_options | OPTION_SHOW_FILES) : (m_options & ~OPTION_SHOW_FILES);
    if (options == m_options)
        return;
    m_options = options;
    RefreshTree();
}

void CTreeFileCtrl::SetDriveHideFlags(unsigned flags)
{
    if (m_driveHideFlags == flags)
        return;
    m_driveHideFlags = flags;
    RefreshTree();
}

// SetShowFiles must run before the options are stored: it compares with the old value, and storing
// first would hide the change and skip the rebuild. The other bits are stored without a rebuild.
void CTreeFileCtrl::SetOptions(unsigned options)
{
    SetShowFiles((options & OPTION_SHOW_FILES) != 0);
    m_options = options;
}

// The cast relies on every node being created with a CTreeFileItemInfo, which the tree owns and
// deletes with the node. An invalid item gives null, which callers have to test.
CTreeFileItemInfo* CTreeFileCtrl::Info(const wxTreeItemId& item) const
{
    return item.IsOk() ? static_cast<CTreeFileItemInfo*>(GetItemData(item)) : nullptr;
}

bool CTreeFileCtrl::IsShared(const std::string& path) const
{
    return GetNetShareList().IsShared(path);
}

// The special ids are reset together with the items they name, since later comparisons such as
// item == m_home would otherwise use ids of deleted nodes.
void CTreeFileCtrl::DeleteAllNodes()
{
    m_rebuilding = true;
    DeleteAllItems();
    m_rebuilding = false;
    m_root = m_home = m_documents = m_pictures = m_computer = m_network = wxTreeItemId();
}

void CTreeFileCtrl::RefreshTree()
{
    // A tree nobody sees yet (the explorer being made) needs no busy cursor; setting one costs a
    // round trip to the display.
    std::optional<wxBusyCursor> busy;
    if (IsShownOnScreen())
        busy.emplace();
    wxWindowUpdateLocker noUpdates(this);
    // The selection has to be read before the nodes are deleted. It is kept as a path, because
    // item ids do not survive the rebuild.
    const std::string selected = GetSelectedPath();
    const bool expanded = GetSelection().IsOk() && IsExpanded(GetSelection());
    // The share list is refreshed before any node is made, as IsShared decides which icon variant
    // a node gets.
    GetNetShareList().Enumerate();
    DeleteAllNodes();
    // Without the desktop root the tree stays empty, and SetSelectedPath then finds nothing.
    if (!m_showDesktopRoot)
        return;
    auto* desktop = new CTreeFileItemInfo;
    desktop->is_desktop = true;
    desktop->path = SpecialDir(G_USER_DIRECTORY_DESKTOP, "Desktop");
    desktop->item_name = desktop->path.empty() ? "Desktop" : BaseName(desktop->path);
    const int icon = GetSharedSysImageList().GetIndex("user-desktop");
    m_root = AddRoot(wxString::FromUTF8(desktop->item_name), icon, icon, desktop);
    DisplaySpecialFolders(m_root);
    Expand(m_root);
    // Computer, Network and servers have no selectable path, so a selection on one of them is not
    // restored.
    if (!selected.empty())
        SetSelectedPath(selected, expanded);
}

// Appends one node and hands info over to the tree. With testChildren the folder is probed and the
// expand button appears only if there is something below it. Without it the button is shown
// unconditionally and the first opening finds out, which avoids reading places such as servers in
// advance.
wxTreeItemId CTreeFileCtrl::InsertFileItem(const wxTreeItemId& parent, CTreeFileItemInfo* info, bool shared, int icon,
                                           int openIcon, bool testChildren)
{
    (void)shared; // the shared variant is already in the icon index
    const wxTreeItemId item =
        AppendItem(parent, wxString::FromUTF8(SanitizeUtf8(info->item_name, false)), icon, openIcon, info);
    SetItemHasChildren(item, testChildren ? HasSubEntries(info->path) : true);
    if (!info->path.empty() && !info->is_network) {
        // Compressed folders are drawn blue, encrypted ones red.
        if (IsCompressedFolder(info->path))
            SetItemTextColour(item, wxColour(0, 0, 255));
        else if (IsEncryptedFolder(info->path))
            SetItemTextColour(item, wxColour(255, 0, 0));
    }
    return item;
}

void CTreeFileCtrl::DisplaySpecialFolders(const wxTreeItemId& root)
{
    CSharedSysImageList& icons = GetSharedSysImageList();
    struct Special {
        std::string path;
        std::string label;
        const char* icon;
        wxTreeItemId* node;
    };
    const std::string home = HomeDir();
    std::string documents = NoSlash(GetDocumentsFolder());
    const std::string pictures = SpecialDir(G_USER_DIRECTORY_PICTURES, "Pictures");
    m_documentsPath = documents;
    // Each row carries a pointer to the member that receives the new node's id. A documents or
    // pictures folder equal to the home folder gets an empty path here and is skipped below, so
    // one folder does not appear twice at this level.
    const Special specials[] = {
        {home, TranslateWord("Home"), "user-home", &m_home},
        {documents == home ? std::string() : documents, BaseName(documents), "folder-documents", &m_documents},
        {pictures == home ? std::string() : pictures, BaseName(pictures), "folder-pictures", &m_pictures},
    };
    for (const Special& special : specials) {
        // The member of a skipped row keeps the invalid id it was reset to, which SetSelectedPath
        // passes over.
        if (special.path.empty() || !IsFolder(special.path))
            continue;
        auto* info = new CTreeFileItemInfo;
        info->path = special.path;
        info->item_name = special.label;
        const bool shared = IsShared(special.path);
        const int icon = icons.GetIndex(special.icon, shared);
        *special.node = InsertFileItem(root, info, shared, icon, icon, false);
    }
    auto* computer = new CTreeFileItemInfo;
    computer->item_name = TranslateWord("Computer");
    const int computerIcon = icons.GetIndex("computer");
    m_computer = InsertFileItem(root, computer, false, computerIcon, computerIcon, false);
    // With the network hidden, m_network stays invalid and SelectNetworkPath returns without a
    // node.
    if (m_showNetwork) {
        auto* network = new CTreeFileItemInfo;
        network->item_name = TranslateWord("Network");
        network->is_network = true;
        const int networkIcon = icons.GetIndex("network-workgroup");
        m_network = InsertFileItem(root, network, false, networkIcon, networkIcon, false);
    }
}

// Appends without clearing first, so the node must be empty. OpenNode and OnExpanding make sure of
// that by checking the child count before they call ExpandItem.
void CTreeFileCtrl::DisplayDrives(const wxTreeItemId& parent)
{
    wxBusyCursor busy;
    CSharedSysImageList& icons = GetSharedSysImageList();
    for (const FolderTreeDrive& drive : ListDrives(m_driveHideFlags)) {
        auto* info = new CTreeFileItemInfo;
        info->path = drive.path;
        info->item_name = drive.path == "/" ? std::string("/") : drive.label;
        const bool shared = IsShared(drive.path);
        const char* iconName = drive.type == DRIVE_TYPE_REMOVABLE ? "drive-removable-media"
                               : drive.type == DRIVE_TYPE_CDROM   ? "media-optical"
                               : drive.type == DRIVE_TYPE_REMOTE  ? "folder-remote"
                                                                  : "drive-harddisk";
        const int icon = icons.GetIndex(iconName, shared);
        const wxTreeItemId item = InsertFileItem(parent, info, shared, icon, icon, true);
        // Changes just the visible text. The record keeps "/" as its name and path, which is what
        // path lookups use.
        if (drive.path == "/")
            SetItemText(item, wxString::FromUTF8(TranslateWord("File System")));
    }
}

void CTreeFileCtrl::DisplayPath(const std::string& folder, const wxTreeItemId& parent)
{
    wxBusyCursor busy;
    // Clearing first keeps a second call from listing the subfolders twice.
    DeleteChildren(parent);
    CSharedSysImageList& icons = GetSharedSysImageList();
    for (const std::string& name : ListSubfolders(folder)) {
        auto* info = new CTreeFileItemInfo;
        info->path = JoinFolderPath(folder, name);
        info->item_name = name;
        const bool shared = IsShared(info->path);
        const int icon = icons.GetIndex("folder", shared);
        const int openIcon = icons.GetIndex("folder-open", shared);
        InsertFileItem(parent, info, shared, icon, openIcon, true);
    }
    // The button may have been set without a probe. It is taken away once the folder proves to
    // have no subfolders.
    if (!ItemHasChildren(parent) || GetChildrenCount(parent, false) == 0)
        SetItemHasChildren(parent, false);
}

// Returns false when the node has no record or the listing failed, and true for a listing that
// worked but was empty, so ExpandItem can tell the two apart. Like DisplayDrives it appends, so
// the node must be empty.
bool CTreeFileCtrl::DisplayNetwork(const wxTreeItemId& node)
{
    wxBusyCursor busy;
    CTreeFileItemInfo* parentInfo = Info(node);
    if (!parentInfo)
        return false;
    // Made on first use, unless SetNetworkBrowser has supplied one already.
    if (!m_browser)
        m_browser = MakeNetworkBrowser();
    std::vector<NetworkResource> entries;
    const std::string url = parentInfo->net_url.empty() ? std::string("smb://") : parentInfo->net_url;
    if (!m_browser->Enumerate(url, entries))
        return false;
    CSharedSysImageList& icons = GetSharedSysImageList();
    for (const NetworkResource& entry : entries) {
        auto* info = new CTreeFileItemInfo;
        info->is_network = true;
        info->display_type = entry.displayType;
        info->net_url = entry.url;
        info->item_name = entry.name;
        // The address serves as path until a mount point replaces it, as happens below for mounted
        // shares.
        info->path = entry.url;
        if (entry.displayType == NetworkResource::Folder) {
            // A folder of a share the desktop has not mounted, read through the network library.
            const int icon = icons.GetIndex("folder-remote");
            InsertFileItem(node, info, false, icon, icon, false);
        } else if (entry.displayType == NetworkResource::Share) {
            // A share the desktop has mounted is browsed like any folder.
            const std::string server = BaseName(parentInfo->net_url);
            const std::string mounted = CNetworkBrowser::FindMountedShare(server, entry.name);
            // With a local path in place, ExpandItem takes the share through DisplayPath, and its
            // subfolders become ordinary folder nodes. This is also why only mounted shares are
            // probed for children.
            if (!mounted.empty())
                info->path = mounted;
            const int icon = icons.GetIndex("folder-remote", true);
            InsertFileItem(node, info, true, icon, icon, !mounted.empty());
        } else if (entry.displayType == NetworkResource::Server) {
            const int icon = icons.GetIndex("network-server");
            InsertFileItem(node, info, false, icon, icon, false);
        } else {
            const int icon = icons.GetIndex("network-workgroup");
            InsertFileItem(node, info, false, icon, icon, false);
        }
    }
    return true;
}

void CTreeFileCtrl::SetNetworkBrowser(std::unique_ptr<CNetworkBrowser> browser)
{
    m_browser = std::move(browser);
}

// Checks all direct children before going deeper, so a node that lists servers itself wins over
// one further down. With Network, then a workgroup, then its servers, the workgroup is returned.
// Only nodes already read are searched; nothing is opened here.
wxTreeItemId CTreeFileCtrl::FindServerParent(const wxTreeItemId& node) const
{
    if (!node.IsOk())
        return {};
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(node, cookie); child.IsOk(); child = GetNextChild(node, cookie)) {
        const CTreeFileItemInfo* info = Info(child);
        if (info && info->is_network && info->display_type == NetworkResource::Server)
            return node;
    }
    for (wxTreeItemId child = GetFirstChild(node, cookie); child.IsOk(); child = GetNextChild(node, cookie))
        if (const wxTreeItemId found = FindServerParent(child); found.IsOk())
            return found;
    return {};
}

wxTreeItemId CTreeFileCtrl::SelectNetworkPath(const std::string& path, bool expand)
{
    const std::string rest = path.substr(path.rfind("smb://", 0) == 0 ? 6 : 2);
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are dropped, so doubled or trailing slashes do no harm: "server//share/"
        // gives server and share.
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (parts.empty() || !m_network.IsOk())
        return {};
    OpenNode(m_network);
    // The server is found only below a node that already lists servers.
    wxTreeItemId node = FindServerParent(m_network);
    if (!node.IsOk())
        return {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const wxTreeItemId child = FindChild(node, parts[i]);
        if (!child.IsOk())
            return {};
        node = child;
        SelectItem(node);
        // Every node but the last must be opened, since its children are searched next. The last
        // one is opened only on request.
        if (i + 1 < parts.size() || expand)
            OpenNode(node);
    }
    EnsureVisible(node);
    return node;
}

// Fills a node according to its kind; showing the children is left to the caller. The root is
// tested before the folder branch because it also has a path, the desktop folder, and would
// otherwise list that folder's content instead of the special folders.
void CTreeFileCtrl::ExpandItem(const wxTreeItemId& item)
{
    wxBusyCursor busy;
    CTreeFileItemInfo* info = Info(item);
    if (!info)
        return;
    if (item == m_root) {
        if (GetChildrenCount(item, false) == 0)
            DisplaySpecialFolders(item);
    } else if (item == m_computer) {
        DisplayDrives(item);
    } else if (item == m_network || (info->is_network && !IsFolder(info->path))) {
        // A share or folder that cannot be listed loses its button. Servers and the Network node
        // keep theirs after a failure, so they can be tried again.
        if (!DisplayNetwork(item) && GetChildrenCount(item, false) == 0 && info->display_type != 0 &&
            info->display_type != NetworkResource::Server && item != m_network)
            SetItemHasChildren(item, false);
    } else if (!info->path.empty()) {
        if (IsFolder(info->path)) {
            if (GetChildrenCount(item, false) == 0)
                DisplayPath(info->path, item);
        } else {
            RemoveNode(item);
        }
    }
}

void CTreeFileCtrl::RemoveNode(const wxTreeItemId& item)
{
    // The parent has to be fetched before the deletion, as the item cannot be asked afterwards.
    const wxTreeItemId parent = GetItemParent(item);
    Delete(item);
    // When the last child goes, the parent's expand button goes with it.
    if (parent.IsOk() && GetChildrenCount(parent, false) == 0)
        SetItemHasChildren(parent, false);
}

// Reads the node if needed and then expands it. Since the children are there before Expand is
// called, the OnExpanding event it raises does not read them again. A node that turns out empty is
// not expanded.
void CTreeFileCtrl::OpenNode(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    if (ItemHasChildren(item) && GetChildrenCount(item, false) == 0)
        ExpandItem(item);
    if (item.IsOk() && GetChildrenCount(item, false) > 0)
        Expand(item);
}

void CTreeFileCtrl::OnExpanding(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A node that already has children was filled by OpenNode or at build time and is left alone.
    if (item.IsOk() && GetChildrenCount(item, false) == 0)
        ExpandItem(item);
}

void CTreeFileCtrl::OnCollapsed(wxTreeEvent& event)
{
    // The branch is read again when opened again, so it shows the folder as it is then.
    const wxTreeItemId item = event.GetItem();
    CTreeFileItemInfo* info = Info(item);
    // The root keeps its children, because m_home, m_computer and the other special ids point at
    // them.
    if (!info || item == m_root)
        return;
    const bool hadChildren = ItemHasChildren(item);
    DeleteChildren(item);
    // The emptied node gets its button back, otherwise the user could not open it again.
    SetItemHasChildren(item, hadChildren);
}

// Special nodes count as valid without a check, as Computer and Network have no path to test.
// Network entries are accepted too, without asking whether they still exist. For other nodes the
// folder is looked up on disk.
bool CTreeFileCtrl::IsValidNode(const wxTreeItemId& item) const
{
    if (item == m_root || item == m_home || item == m_documents || item == m_pictures || item == m_computer ||
        item == m_network)
        return true;
    const CTreeFileItemInfo* info = Info(item);
    if (!info)
        return false;
    if (info->is_network)
        return true;
    return CExplorerFileItem(info->path).Exists();
}

void CTreeFileCtrl::OnSelChanged(wxTreeEvent& event)
{
    event.Skip(); // the pane hears of it as well
    // Events raised while nodes are being deleted are passed on but not checked against the disk.
    if (m_rebuilding)
        return;
    const wxTreeItemId item = event.GetItem();
    // The removal is put off with CallAfter until this event has been handled, so the tree is not
    // changed in the middle of its own selection change. The check is repeated then, because the
    // folder may have come back.
    if (item.IsOk() && !IsValidNode(item)) {
        // A folder removed outside the program goes from the tree once it is chosen.
        CallAfter([this, item] {
            if (item.IsOk() && !IsValidNode(item))
                RemoveNode(item);
        });
    }
}

// Moves the selection to the node under the pointer, or clears it over empty space. The event is
// not skipped, so the control's own right click handling does not run afterwards.
void CTreeFileCtrl::OnRightDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (item.IsOk())
        SelectItem(item);
    else
        Unselect();
}

void CTreeFileCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Returning without Skip swallows Backspace and the keys that would open a context menu. Other
    // keys reach the tree's normal handling.
    if (key == WXK_BACK || key == WXK_WINDOWS_MENU || key == WXK_MENU || (key == WXK_F10 && event.ShiftDown()))
        return;
    event.Skip();
}

// Taking the event without Skip also stops it from travelling up to the parent windows.
void CTreeFileCtrl::OnContextMenu(wxContextMenuEvent&)
{
    // The tree offers no menu.
}

std::string CTreeFileCtrl::GetItemPath(const wxTreeItemId& item) const
{
    const CTreeFileItemInfo* info = Info(item);
    if (!info)
        return {};
    // Shares and their folders are listed, also through the network library when nobody
    // mounted them; servers and workgroups are not folders.
    if (info->is_network && !IsFolder(info->path) && info->display_type != NetworkResource::Share &&
        info->display_type != NetworkResource::Folder)
        return {};
    return info->path;
}

std::string CTreeFileCtrl::GetSelectedPath() const
{
    const wxTreeItemId item = GetSelection();
    return item.IsOk() ? GetItemPath(item) : std::string();
}

// Compares with the stored name, not the visible text, which may have been translated or cleaned
// of invalid UTF-8. The match is exact, including case, and covers only children already read, so
// callers open the parent first.
wxTreeItemId CTreeFileCtrl::FindChild(const wxTreeItemId& parent, const std::string& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        const CTreeFileItemInfo* info = Info(child);
        if (info && info->item_name == name)
            return child;
    }
    return {};
}

wxTreeItemId CTreeFileCtrl::SetSelectedPath(const std::string& rawPath, bool expand)
{
    if (!m_root.IsOk())
        return {};
    wxWindowUpdateLocker noUpdates(this);
    // Network paths are recognised before NoSlash and the folder search, which handle local paths.
    if (rawPath.rfind("//", 0) == 0 || rawPath.rfind("smb://", 0) == 0)
        return SelectNetworkPath(rawPath, expand);
    std::string path = NoSlash(rawPath);
    if (path.empty())
        return {};

    // Through the special folder that holds the path most closely, else through the drive.
    wxTreeItemId node;
    std::string base;
    for (wxTreeItemId special : {m_home, m_documents, m_pictures}) {
        const CTreeFileItemInfo* info = Info(special);
        // The longest matching folder wins. For "/home/user/Pictures/May" both "/home/user" (10
        // characters) and "/home/user/Pictures" (19) match, so the walk starts at the pictures
        // node with "May" left to find.
        if (info && StartsWithFolder(path, info->path) && info->path.size() > base.size()) {
            node = special;
            base = info->path;
        }
    }
    if (!node.IsOk()) {
        if (!m_computer.IsOk())
            return {};
        // The drives are read only when no special folder holds the path.
        OpenNode(m_computer);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId drive = GetFirstChild(m_computer, cookie); drive.IsOk();
             drive = GetNextChild(m_computer, cookie)) {
            const CTreeFileItemInfo* info = Info(drive);
            // Again the longest match wins: "/media/usb/dcim" lies in both "/" and "/media/usb",
            // and the mount point "/media/usb" is chosen.
            if (info && StartsWithFolder(path, info->path) && (!node.IsOk() || info->path.size() > base.size())) {
                node = drive;
                base = info->path;
            }
        }
        if (!node.IsOk())
            return {};
    }
    // Cuts off the base and the slash after it: "/home/user/a/b" with base "/home/user" leaves
    // "a/b". The root is its own slash, so only one character is cut and "/etc/x" leaves "etc/x".
    std::string rest = path.size() > base.size() ? path.substr(base == "/" ? 1 : base.size() + 1) : std::string();
    if (rest.empty()) {
        SelectItem(node);
        if (expand)
            OpenNode(node);
        EnsureVisible(node);
        return node;
    }
    SelectItem(node);
    // Opened even when expand is false, because the next component is looked up among the
    // children.
    OpenNode(node);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string component = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        const wxTreeItemId child = FindChild(node, component);
        // A missing component ends the walk with an invalid id. The selection remains on the last
        // folder that was found.
        if (!child.IsOk())
            return {};
        node = child;
        SelectItem(node);
        // Folders on the way are opened to reach the next name, the target itself only when expand
        // is set.
        if (!rest.empty() || expand)
            OpenNode(node);
    }
    EnsureVisible(node);
    return node;
}
