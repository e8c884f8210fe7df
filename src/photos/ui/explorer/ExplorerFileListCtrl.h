#pragma once
#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/ExplorerItemData.h"
#include "photos/explorer/ExplorerThumbnailLoader.h"

#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

class CNetworkBrowser;
class ViMessageEvent;
class WxMessageTarget;
class wxImageList;
class wxPopupWindow;

// The right-hand list of the explorer pane: the subfolders and photos of one folder as details,
// small icons, large icons or framed thumbnails (loaded on a worker thread). Double-clicking a
// folder opens it, double-clicking a photo adds the selection to the storyboard, and the
// selection can be dragged onto the storyboard.
class CExplorerFileListCtrl : public wxListCtrl {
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
    void FreeItemData();
    void EnsureColumns();
    void FillDetails(long index);
    void StartLoader();
    void InsertRows();
    void RebuildThumbnailImages();
    wxBitmap FrameBitmap(bool selected) const;

    void UpdateThumbnailPicture(long index);
    void OnSelectionChanged(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMessage(ViMessageEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void EndDrag(const wxPoint& screenPoint, bool drop);
    bool IsOverStoryboard(const wxPoint& screenPoint, wxWindow** editor) const;

    std::string m_currentFolder;
    std::vector<ExplorerEntry> m_rows;
    std::vector<int> m_iconIndexes;
    int m_thumbWidth = 120;
    int m_thumbHeight = 90;
    int m_view = VIEW_DETAILS;
    bool m_thumbnailView = false;
    std::unique_ptr<wxImageList> m_thumbImages;
    CExplorerThumbnailLoader m_loader;
    std::unique_ptr<CNetworkBrowser> m_network; // lists folders of shares nobody mounted
    std::shared_ptr<WxMessageTarget> m_target;
    bool m_dragging = false;
    wxPopupWindow* m_dragImage = nullptr;
};
