/*
 * Builds the pane that joins a folder tree, a splitter and a file list, and passes choices from
 * one to the other. A selection in the tree fills the list, and the list reports a folder opened
 * in it through SelectFolderInTree. Both directions meet in m_suppressSelection, which is set
 * while code moves the selection, so that the list is not filled a second time. Layout queries and
 * splitter moves pass through OnLayoutMessage, which also keeps the saved tree width up to date.
 */
#include "photos/ui/explorer/ExplorerBar.h"

#include "app/core/AppData.h"
#include "photos/explorer/ExplorerFileItem.h"
#include "photos/explorer/NetworkBrowser.h"
#include "photos/ui/explorer/ExplorerFileListCtrl.h"
#include "photos/ui/explorer/FolderTree.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/SkinPainter.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/controls/SizerBar.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

// An id of 0 marks a separator. The texts are English and are translated once the menu is built.
struct ViewCommand {
    int id;
    const char* text;
};

// The view menu: views, a separator, thumbnail sizes.
constexpr ViewCommand kViewCommands[] = {
    {32822, "&Thumbnail"}, {32823, "Small Icon"}, {32824, "Large Icon"}, {32825, "Details"},
    {0, nullptr},          {32828, "80x60"},      {32826, "120x90"},     {32827, "160x120"},
};

// Climbs the parent chain, so the ancestor itself counts as within; a null window gives false.
bool IsWithin(wxWindow* window, wxWindow* ancestor)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace

CExplorerBar::CExplorerBar(wxWindow* parent, int id) : wxPanel(), m_layout(MakePageLayoutMap(kDialogId))
{
    // OnPaint draws through wxAutoBufferedPaintDC, which requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    m_background = LoadLangSkin(347);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
           wxTAB_TRAVERSAL | wxBORDER_NONE);

    // The list exists first so that the tree's first selection can fill it.
    m_list = new CExplorerFileListCtrl(this, kListId, wxPoint(460, 12), wxSize(600, 200));
    // The saved width is raised to at least 120, so a very small saved value does not start the
    // tree as a sliver.
    const int treeWidth = std::max(GetAppData()->GetSplitExplorer(), 120);
    m_tree = new CTreeFileCtrl(this, kTreeId, wxPoint(8, 12), wxSize(treeWidth, 200));
    m_tree->SetShowDesktopRoot(true);
    m_tree->SetShowNetwork(true);
    m_tree->SetDriveHideFlags(53);
    m_tree->SetOptions(0);
    m_tree->SetupImageList();

    m_list->Init();

    std::string start = GetAppData()->GetLastFolder();
    if (start.empty())
        start.push_back('/'); // the file system root, where a first start begins without a folder
    m_suppressSelection = true;
    const wxTreeItemId item = m_tree->SetSelectedPath(start, true);
    if (item.IsOk()) {
        m_tree->Expand(item);
        m_tree->EnsureVisible(item);
    }
    m_suppressSelection = false;
    // The nodes passed on the way are not listed; only where the selection ends up.
    const std::string selected = m_tree->GetSelectedPath();
    // A local folder must still exist to be listed, whereas a network path is tried without that
    // test.
    if (!selected.empty() && (IsNetworkPath(selected) || CExplorerFileItem(selected).Exists()))
        m_list->FillFromFolder(selected);

    m_splitter = new CSizerBar;
    m_splitter->Create(this, &m_layout, kSplitterId);

    m_viewMenu = std::make_unique<wxMenu>();
    for (const ViewCommand& command : kViewCommands) {
        if (command.id == 0)
            m_viewMenu->AppendSeparator();
        else
            m_viewMenu->Append(wxids::ToWx(command.id), wxString::FromUTF8(command.text));
    }
    TranslateMenu(m_viewMenu.get());

    RegisterUIWindow("ExplorerBar", this);
    RegisterUIWindow("ExplorerFileListCtrl", m_list);

    CWindowLayoutHost host(this);
    m_layout.InitToFitSizes(host);
    TranslateDialog(this, kDialogId);

    // The handlers are bound last, so none of them runs on a half-built pane. Size events sent
    // before this point were not seen, which is why LayoutPane is called once by hand.
    Bind(wxEVT_SIZE, &CExplorerBar::OnSize, this);
    Bind(wxEVT_PAINT, &CExplorerBar::OnPaint, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CExplorerBar::OnTreeSelChanged, this);
    Bind(wxEVT_CONTEXT_MENU, &CExplorerBar::OnContextMenu, this);
    Bind(wxEVT_MENU, &CExplorerBar::OnMenu, this);
    Bind(wxEVT_VI_MESSAGE, &CExplorerBar::OnMessage, this);
    LayoutPane();
}

// The list is a child window that the base class destroys after this body, so its loader is
// stopped while the pane is still whole.
CExplorerBar::~CExplorerBar()
{
    if (m_list)
        m_list->StopLoader();
}

std::string CExplorerBar::GetSelectedFolder() const
{
    return m_tree ? m_tree->GetSelectedPath() : std::string();
}

void CExplorerBar::SelectFolderInTree(const std::string& path)
{
    if (!m_tree)
        return;
    // SetSelectedPath raises selection events; with the flag set, OnTreeSelChanged ignores them
    // and the list keeps its content.
    m_suppressSelection = true;
    const wxTreeItemId item = m_tree->SetSelectedPath(path, true);
    if (item.IsOk()) {
        m_tree->Expand(item);
        m_tree->EnsureVisible(item);
    }
    m_suppressSelection = false;
}

void CExplorerBar::OnTreeSelChanged(wxTreeEvent& event)
{
    event.Skip();
    if (m_suppressSelection || !m_tree || !m_list)
        return;
    wxBusyCursor busy;
    const std::string path = m_tree->GetSelectedPath();
    if (path.empty())
        return;
    // A folder on a share nobody mounted is not looked for first: its listing tells.
    if (IsNetworkPath(path) || CExplorerFileItem(path).Exists()) {
        m_list->FillFromFolder(path);
    } else {
        // A folder that has gone: its parent is opened instead and the list stays as it was.
        const wxTreeItemId parent = m_tree->GetItemParent(m_tree->GetSelection());
        if (parent.IsOk()) {
            m_tree->Expand(parent);
            m_tree->EnsureVisible(parent);
        }
    }
}

// Returns 1 when the message was dealt with and 0 when the layout should go on by itself. A size
// query is answered for the tree only.
long CExplorerBar::OnLayoutMessage(std::uintptr_t, LayoutNotify& notify)
{
    if (notify.code == LAYOUT_SIZE_QUERY) {
        if (notify.id != static_cast<std::uint32_t>(kTreeId))
            return 0;
        if (!m_tree)
            return 1;
        const int width = m_tree->GetSize().x;
        int desired;
        // Until the tree has once had its saved width, that width is asked for and m_treeWidth
        // stays -1. With 240 saved and the tree still at 200, the answer is 240 and nothing is
        // stored. Once a query finds the tree at 240, later widths are taken as the user's and
        // saved.
        if (m_treeWidth == -1) {
            desired = GetAppData()->GetSplitExplorer();
            if (width == desired)
                m_treeWidth = width;
        } else if (width > 0) {
            m_treeWidth = width;
            GetAppData()->SetSplitExplorer(width);
            desired = width;
        } else {
            // A tree squeezed to no width asks for its last real width again, and the saved
            // setting is not overwritten with 0.
            desired = m_treeWidth;
        }
        notify.sizeInfo.desiredWidth = desired;
        notify.sizeInfo.desiredHeight = notify.sizeInfo.availHeight;
        return 1;
    }
    if (notify.code == LAYOUT_SPLITTER_MOVED) {
        CWindowLayoutHost host(this);
        // The move changes the layout map first and the windows second; only then does the tree
        // have the size that is saved below.
        m_layout.MoveRect(notify.id, notify.move.dx, notify.move.dy, host);
        m_layout.ApplyPositions(host);
        if (m_tree)
            GetAppData()->SetSplitExplorer(m_tree->GetSize().x);
        return 1;
    }
    return 0;
}

void CExplorerBar::LayoutPane()
{
    CWindowLayoutHost::LayoutPage(m_layout, this);
}

void CExplorerBar::OnSize(wxSizeEvent& event)
{
    LayoutPane();
    Refresh();
    event.Skip();
}

void CExplorerBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The skin's frame around the tree and the list; its middle keeps the fill.
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 400, 150, false);
}

void CExplorerBar::OnContextMenu(wxContextMenuEvent& event)
{
    // The view menu belongs to the list only; the tree shows none.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!m_list || !source || !IsWithin(source, m_list))
        return;
    wxPoint point = event.GetPosition();
    // A menu asked for by keyboard carries no position and opens at the list's corner. Other
    // positions are in screen coordinates and are converted for PopupMenu.
    point = point == wxDefaultPosition ? m_list->GetPosition() : ScreenToClient(point);
    PopupMenu(m_viewMenu.get(), point);
}

void CExplorerBar::OnMenu(wxCommandEvent& event)
{
    const int id = wxids::FromWx(event.GetId());
    for (const ViewCommand& command : kViewCommands)
        if (command.id != 0 && command.id == id) {
            OnViewCommand(id);
            return;
        }
    event.Skip();
}

// The three size commands also switch to the thumbnail view, because SetThumbnailSize ends in
// SetView.
void CExplorerBar::OnViewCommand(int commandId)
{
    if (!m_list)
        return;
    switch (commandId) {
    case 32822: m_list->SetView(CExplorerFileListCtrl::VIEW_THUMBNAILS); break;
    case 32823: m_list->SetView(CExplorerFileListCtrl::VIEW_SMALL_ICONS); break;
    case 32824: m_list->SetView(CExplorerFileListCtrl::VIEW_LARGE_ICONS); break;
    case 32825: m_list->SetView(CExplorerFileListCtrl::VIEW_DETAILS); break;
    case 32828: m_list->SetThumbnailSize(80, 60); break;
    case 32826: m_list->SetThumbnailSize(120, 90); break;
    case 32827: m_list->SetThumbnailSize(160, 120); break;
    default: break;
    }
}

void CExplorerBar::OnMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_LANGUAGE_CHANGED)
        OnLanguageChanged();
    else
        event.Skip();
}

void CExplorerBar::OnLanguageChanged()
{
    TranslateDialog(this, kDialogId);
    if (m_viewMenu)
        TranslateMenu(m_viewMenu.get());
    // The tree's own nodes and the list's columns carry translated names too; rebuilding the
    // tree keeps its selection and does not list the folder again.
    m_suppressSelection = true;
    if (m_tree)
        m_tree->RefreshTree();
    m_suppressSelection = false;
    if (m_list)
        m_list->TranslateColumns();
}
