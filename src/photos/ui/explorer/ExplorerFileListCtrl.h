#pragma once
#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/ExplorerItemData.h"
#include "photos/explorer/ExplorerThumbnailLoader.h"
#include "ui/controls/PixelHandOver.h"

#include <wx/bitmap.h>
#include <wx/listbase.h> // the item states and list events the views report with
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

class CCardGridCtrl;
class CNetworkBrowser;
class ViMessageEvent;
class WxMessageTarget;
class wxContextMenuEvent;
class wxListCtrl;
class wxPopupWindow;

// The right-hand list of the explorer pane: the subfolders and photos of one folder as details,
// small icons, large icons or framed thumbnails (loaded on a worker thread). Double-clicking a
// folder opens it, double-clicking a photo adds the selection to the storyboard, and the
// selection can be dragged onto the storyboard.
//
// The details view is a list control with columns; the three icon views are a card grid, which
// lays the items out row by row in the listing's order and wraps at the window's width, as a
// reader expects (the toolkit's own icon view fills column by column). Either way an item's
// index is its place in the listing.
class CExplorerFileListCtrl : public wxWindow {
public:
    enum View { VIEW_DETAILS = 0, VIEW_SMALL_ICONS = 1, VIEW_LARGE_ICONS = 2, VIEW_THUMBNAILS = 3 };

    CExplorerFileListCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize);
    ~CExplorerFileListCtrl() override;

    // Columns, then the 80 x 60 thumbnail view. Called once after the window exists.
    void Init();
    // Lists the folder (and remembers it as the last folder, unless it is on a share nobody
    // mounted: see CAppData::SetLastFolder).
    void FillFromFolder(const std::string& folder);
    void SetView(int view);
    int GetView() const { return m_view; }
    void SetThumbnailSize(int width, int height);
    int GetThumbnailWidth() const { return m_thumbWidth; }
    int GetThumbnailHeight() const { return m_thumbHeight; }
    const std::string& GetCurrentFolder() const { return m_currentFolder; }

    // The items as a list control answers for them, whichever view shows them.
    long GetItemCount() const { return static_cast<long>(m_rows.size()); }
    // Column 0 is the name; 1 to 5 the details columns.
    wxString GetItemText(long index, int column = 0) const;
    bool IsItemSelected(long index) const;
    // Selects or deselects an item when stateMask holds wxLIST_STATE_SELECTED.
    void SetItemState(long index, long state, long stateMask);
    int GetSelectedItemCount() const;
    // The details view's columns.
    int GetColumnCount() const;
    // The item's rectangle: in the icon views in this window's client coordinates, in the
    // details view as the list control gives it (under its header). Empty when unknown.
    wxRect GetItemRect(long index) const;

    // The record of an item, or null.
    const ExplorerItemData* GetExplorerItemData(long index) const;
    // The records of the selected items in ascending order.
    std::vector<ExplorerItemData> GetSelectedItems() const;

    // Column titles from the current language.
    void TranslateColumns();

    // Stops the thumbnail loader and waits for it.
    void StopLoader();
    bool IsLoaderIdle() const;

    // The thumbnail view's picture of an item: the frame, the fitted thumbnail (or the large
    // icon) inside it.
    wxBitmap CreateItemPicture(long index, bool selected) const;
    // The drag picture of the selected items that can be seen.
    wxBitmap CreateSelectionDragImage() const;

    // Opens an item as a double click does.
    void OpenItem(long index);

private:
    bool InGrid() const { return m_view != VIEW_DETAILS; }
    void FreeItemData();
    void EnsureColumns();
    void StartLoader();
    void InsertRows();
    void ApplyGridGeometry();
    void RebuildThumbnailPictures();
    wxBitmap FrameBitmap(bool selected) const;
    void PaintCard(wxDC& dc, int index, const wxRect& rect, unsigned state, bool forDrag) const;
    std::vector<long> SelectedIndexes() const;

    void UpdateThumbnailPicture(long index);
    void FocusView();
    void OnSize(wxSizeEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnGridRightClick(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMessage(ViMessageEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void EndDrag(const wxPoint& screenPoint, bool drop);
    bool IsOverStoryboard(const wxPoint& screenPoint, wxWindow** editor) const;

    wxListCtrl* m_details = nullptr;
    CCardGridCtrl* m_grid = nullptr;
    std::string m_currentFolder;
    std::vector<ExplorerEntry> m_rows;
    std::vector<int> m_iconIndexes;
    int m_thumbWidth = 120;
    int m_thumbHeight = 90;
    int m_view = VIEW_DETAILS;
    // Asks the loader for the thumbnails in sight first.
    void PrioritiseVisible();

    // The thumbnail view's pictures by item, frame included, selected ones in the selected frame;
    // each is made when its item is first painted, so a big folder lists at once.
    mutable std::vector<wxBitmap> m_pictures;
    CExplorerThumbnailLoader m_loader;
    // The items in sight when the loader was last told.
    int m_firstVisible = -1;
    int m_lastVisible = -1;
    // Thumbnails the loader decoded, until this thread caches them.
    std::shared_ptr<CPixelHandOver<ExplorerThumbnail>> m_handOver = std::make_shared<CPixelHandOver<ExplorerThumbnail>>();
    std::unique_ptr<CNetworkBrowser> m_network; // lists folders of shares nobody mounted
    std::shared_ptr<WxMessageTarget> m_target;
    bool m_dragging = false;
    wxPopupWindow* m_dragImage = nullptr;
};
