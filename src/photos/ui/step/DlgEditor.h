#pragma once
#include "platform/wx/PaintablePicture.h"
#include "photos/core/PhotoThumbnailLoader.h"
#include "photos/explorer/NetworkPhotoCopy.h"
#include "photos/ui/step/PhotoMessages.h"
#include "platform/imaging/ImageObj.h"
#include "ui/layout/LayoutManager.h"
#include "ui/controls/PixelHandOver.h"
#include "ui/controls/TransitionListCtrl.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CImageButtonStrip;
class CListDragHelper;
class COwnerDrawMenu;
class CPhotoThumbnailLoader;
class CTimelineListCtrl;
class ViMessageEvent;
class WxMessageTarget;
struct ExifInfoRecord;
struct ListDragConfig;

// The storyboard: the project's photos in playing order as cards with thumbnail, transition icon
// and durations. Photos are added (file dialog, folder, explorer, drops from the desktop and the
// explorer), removed, reordered by dragging, rotated, given transitions and links, and opened in
// the photo editor. Registered as "CDlgEditor", its list as "CTimelineListCtrl".

class CDlgEditor : public wxPanel, public TransitionDropTarget, public ExplorerDropTarget {
public:
    static constexpr int kDialogId = 130;
    static constexpr int kListId = 1004;
    static constexpr int kLinkBarId = 1056;
    static constexpr int kAutoScrollTimer = 7203;
    static constexpr int kFirstTransitionCommand = 60000;

    // Card geometry in pixels from a card's top-left corner.
    static constexpr int kCellWidth = 223;
    static constexpr int kCellHeight = 130;
    static constexpr int kCardHeight = 146; // the cell and the name under it

    // Chooses image files to add: parent, title and initial folder in, chosen paths out (empty
    // when cancelled). Tests replace it; the default is the toolkit's file dialog.
    using PhotoFileChooser =
        std::function<std::vector<std::string>(wxWindow* parent, const std::string& initialFolder)>;
    static void SetPhotoFileChooser(PhotoFileChooser chooser);

    CDlgEditor(wxWindow* parent, int id = kDialogId);
    ~CDlgEditor() override;

    CTimelineListCtrl* GetList() const { return m_list; }
    CImageButtonStrip* GetLinkBar() const { return m_linkBar; }
    CListDragHelper* GetDragHelper() const { return m_dragHelper.get(); }

    void ReloadPhotoList();
    void AddPhotos();
    void OnAddPhotos();
    void OnAddBlankImage();
    int AddPhotosFromFolder(const std::string& folder);
    void AddExplorerFolder();
    void AddExplorerSelection();
    // Adds one file at the end; the new item's index, -1 when the file does not exist or its
    // name is refused (see AcceptPhotoPath). A photo on a share nobody mounted (smb://) is
    // added as its local copy, made now.
    int AddPhotoFile(const std::string& path);
    void OnPhotosAdded(const std::string& path);
    void ReloadPagesAfterAdding();
    // Files dropped from the desktop: those with a photo extension are added.
    void OnDropFiles(const std::vector<std::string>& files);

    void DropExplorerFiles(const wxPoint& screenPoint);
    void DropTransition(const wxPoint& screenPoint) override;
    // The card's index, or -1 when the point is off the cards or nothing changed.
    int DropTransitionAt(const wxPoint& screenPoint);
    void HighlightDropTarget(const wxPoint& screenPoint);
    void MoveSelectedPhotos(int target);

    int ApplyTransitionToSelected(int effect, int transitionSeconds, int showSeconds);
    void ApplyTransitionToAll(int effect, int transitionSeconds, int showSeconds);
    void ApplyLinkToSelected(const std::string& link);
    void ApplyLinkToAll(const std::string& link);
    void RemoveSelectedPhotos();
    void RotateSelectedClockwise();
    void RotateSelectedCounterclockwise();
    void EditSelectedPhoto();
    void SelectAllPhotos();
    void OnTransitionCommand(int commandId);
    int HasPhotos() const;
    int GetSelectedPhotoCount() const;

    void UpdateStatusText();
    void UpdateLinkBar();
    void OnSelectionChanged();

    // The record shown by item index, or null when the list no longer matches the project.
    _PHOTO_LIST_NODE* RecordAt(int index) const;
    // Draws one card like the list does: frame 0..4, thumbnail, icon, durations and name.
    void RenderItemImage(wxDC& dc, int index, const wxRect& rect, int frame);
    // The drag picture of the selected cards in view and its top-left in list coordinates.
    wxBitmap MakeStoryboardDragImage(const ListDragConfig& config, wxPoint& topLeft);
    // The frame a card is drawn with now.
    int FrameOf(int index) const;

    std::string GetLastFolder() const { return m_lastFolder; }
    bool IsAutoScrolling() const { return m_scrollTimer.IsRunning(); }
    int GetScrollDirection() const { return m_scrollDirection; }
    bool IsTransitionDrag() const { return m_transitionDrag; }
    wxMenu* GetContextMenu();
    COwnerDrawMenu* GetTransitionMenu();

private:
    // AddPhotoFile with the file's EXIF block read beforehand (null: read it now).
    int AddPhotoFile(const std::string& path, const std::optional<ExifInfoRecord>* exif);
    void EnsureMenus();
    void SetTransitionMenuTexts();
    void Retranslate();
    void SelectRange(int first, int count);
    std::vector<_PHOTO_LIST_NODE*> SelectedRecords() const;
    void RedrawChanged(int index);
    void StartAutoScroll(int direction);
    void StopAutoScroll();
    // Makes and caches the images of the thumbnails the loader handed over.
    void CacheHandedOverThumbnails();
    void DrawThumbnail(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card);
    void DrawTransitionIcon(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card);
    void DrawDurations(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card);
    void AddPhotoFiles(const std::vector<std::string>& files);
    // Adds the files in order, in slices while the window keeps answering, with a progress
    // window and Cancel when it takes long (CPhotoAddProgress); the pages reload once, at the
    // end. The last added index, -1 when none.
    int AddPhotoSeries(const std::vector<std::string>& files);
    // A path that is not UTF-8 text cannot be written to the project file and read back as the
    // same file: it is refused, and kept for ReportRefusedPhotos, which tells the user once.
    bool AcceptPhotoPath(const std::string& path);
    // Tells the user once of the photos refused and of those that could not be copied from
    // the network.
    void ReportRefusedPhotos();
    // The photo files directly inside a folder, on the network or not.
    std::vector<std::string> FolderPhotos(const std::string& folder);
    void RunStoryboardCommand(int command);
    bool RunMenuCommand(int commandId, const wxString& argument);
    void SendToPage(const char* name, unsigned message);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnViMessage(ViMessageEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnTimer(wxTimerEvent& event);

    CTimelineListCtrl* m_list = nullptr;
    CImageButtonStrip* m_linkBar = nullptr;
    CLayoutManager m_layout;
    CPaintablePicture m_background;
    std::vector<wxBitmap> m_frames;
    std::unique_ptr<CListDragHelper> m_dragHelper;
    wxTimer m_scrollTimer;
    int m_scrollDirection = 0; // 0 none, 1 up, 2 down
    bool m_transitionDrag = false;
    std::string m_lastFolder;
    std::vector<std::string> m_refusedPhotos;
    CNetworkPhotoImporter m_importer;
    // While a whole folder is added the pages reload once, at its end, not once a photo.
    bool m_addingFolder = false;
    bool m_pagesToReload = false;
    std::unique_ptr<wxMenu> m_menuBar; // holds the context menu
    COwnerDrawMenu* m_contextMenu = nullptr;
    COwnerDrawMenu* m_transitionMenu = nullptr;
    wxMenuItem* m_transitionItem = nullptr;
    std::shared_ptr<WxMessageTarget> m_target;
    // Files whose thumbnail does not decode, so they are not asked for again; filled by the
    // loader's thread.
    struct PathSet {
        void Add(const std::string& path)
        {
            std::lock_guard lock(mutex);
            paths.insert(path);
        }
        bool Contains(const std::string& path) const
        {
            std::lock_guard lock(mutex);
            return paths.count(path) != 0;
        }
        mutable std::mutex mutex;
        std::set<std::string> paths;
    };
    std::shared_ptr<PathSet> m_undecodable = std::make_shared<PathSet>();
    std::unique_ptr<CPhotoThumbnailLoader> m_loader;
    // Thumbnails the loader decoded, until this thread caches them.
    std::shared_ptr<CPixelHandOver<ThumbnailPixels>> m_handOver = std::make_shared<CPixelHandOver<ThumbnailPixels>>();
};
