#include "photos/ui/explorer/ExplorerFileListCtrl.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "app/core/Utilities.h"
#include "photos/ui/explorer/ExplorerBar.h"
#include "photos/ui/explorer/ExplorerDropTarget.h"
#include "photos/explorer/ExplorerFileItem.h"
#include "photos/explorer/NetworkBrowser.h"
#include "photos/ui/explorer/ExplorerSysImageList.h"
#include "photos/explorer/ExplorerThumbnailFit.h"
#include "platform/core/Utf8.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <cstring>
#include <unordered_map>

namespace {

const wxPoint kHotSpot(8, 8);

// The explorer's thumbnails are turned upright by their EXIF orientation; the storyboard keeps
// unturned ones under size 0 x 0 and turns them by the photo's rotation, so they must not mix.
constexpr int kUprightKey = -1;

// A file changed on disk while the program runs (edited elsewhere, replaced) must not keep its
// old picture: the explorer's cache key carries the size and time the listing saw.
std::string ThumbnailKey(const ExplorerEntry& entry)
{
    return entry.item.path + '\n' + std::to_string(entry.size) + '\n' + std::to_string(entry.modified);
}

// The program's thumbnail cache; a list living without the application (tests) keeps its own.
CImageCache& Cache()
{
    if (CImageCache* cache = GetThumbnailCache())
        return *cache;
    static CImageCache own(kThumbnailCacheBudget, [](const wxImage& image) {
        return image.IsOk() ? static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3 : 0;
    });
    return own;
}

// A picture that did not decode is kept as one transparent pixel, so it is not loaded again
// and draws nothing.
std::shared_ptr<wxImage> ToImage(const ExplorerThumbnail& thumbnail)
{
    if (thumbnail.IsEmpty()) {
        auto blank = std::make_shared<wxImage>(1, 1);
        blank->SetAlpha();
        blank->SetAlpha(0, 0, 0);
        return blank;
    }
    auto image = std::make_shared<wxImage>(thumbnail.width, thumbnail.height, false);
    std::memcpy(image->GetData(), thumbnail.rgb.data(), thumbnail.rgb.size());
    return image;
}

bool IsDrawable(const std::shared_ptr<wxImage>& image)
{
    return image && image->IsOk() && !(image->GetWidth() == 1 && image->GetHeight() == 1 && image->HasAlpha());
}

} // namespace

CExplorerFileListCtrl::CExplorerFileListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxListCtrl(parent, wxids::ToWx(id), pos, size, wxLC_ICON | wxBORDER_THEME),
      m_target(WxMessageTarget::Create(this))
{
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CExplorerFileListCtrl::OnActivated, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CExplorerFileListCtrl::OnBeginDrag, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CExplorerFileListCtrl::OnSelectionChanged, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CExplorerFileListCtrl::OnSelectionChanged, this);
    Bind(wxEVT_MOTION, &CExplorerFileListCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CExplorerFileListCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CExplorerFileListCtrl::OnCaptureLost, this);
    Bind(wxEVT_VI_MESSAGE, &CExplorerFileListCtrl::OnMessage, this);
    Bind(wxEVT_DESTROY, &CExplorerFileListCtrl::OnDestroy, this);
}

CExplorerFileListCtrl::~CExplorerFileListCtrl()
{
    StopLoader();
    m_target->Detach();
    if (m_dragImage)
        m_dragImage->Destroy();
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

void CExplorerFileListCtrl::OnDestroy(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == this) {
        StopLoader();
        FreeItemData();
        DeleteAllItems();
    }
    event.Skip();
}

void CExplorerFileListCtrl::Init()
{
    SetWindowStyleFlag((GetWindowStyleFlag() & ~wxLC_MASK_TYPE) | wxLC_REPORT);
    EnsureColumns();
    SetThumbnailSize(80, 60);
}

namespace {

struct Column {
    const char* title;
    int width;
    wxListColumnFormat align;
};

const Column kColumns[] = {
    {"Name", 200, wxLIST_FORMAT_LEFT},
    {"Size", 80, wxLIST_FORMAT_RIGHT},
    {"Type", 100, wxLIST_FORMAT_LEFT},
    {"Modified", 130, wxLIST_FORMAT_LEFT},
    {"Photo/File Date", 140, wxLIST_FORMAT_LEFT},
    {"Dimensions", 100, wxLIST_FORMAT_LEFT},
};

} // namespace

void CExplorerFileListCtrl::TranslateColumns()
{
    for (int i = 0; i < GetColumnCount() && i < 6; ++i) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        column.SetText(wxString::FromUTF8(TranslateWord(kColumns[i].title)));
        SetColumn(i, column);
    }
}

void CExplorerFileListCtrl::EnsureColumns()
{
    const auto& columns = kColumns;
    // The icon views drop the columns; the details view gets them back.
    const int count = GetColumnCount();
    if (count >= 6)
        return;
    for (int i = 0; i < 6; ++i) {
        const wxString title = wxString::FromUTF8(TranslateWord(columns[i].title));
        if (i < count) {
            wxListItem column;
            column.SetText(title);
            column.SetAlign(columns[i].align);
            column.SetWidth(columns[i].width);
            SetColumn(i, column);
        } else {
            InsertColumn(i, title, columns[i].align, columns[i].width);
        }
    }
}

void CExplorerFileListCtrl::FillDetails(long index)
{
    const auto row = static_cast<size_t>(GetItemData(index));
    if (row >= m_rows.size())
        return;
    const ExplorerEntry& entry = m_rows[row];
    const bool folderItem = entry.item.kind == ExplorerItemData::kFolder;
    SetItem(index, 1, folderItem ? wxString() : wxString::FromUTF8(FormatKBSize(entry.size)));
    SetItem(index, 2,
            wxString::FromUTF8(folderItem ? CExplorerFileItem::FolderTypeName()
                                          : CExplorerFileItem(entry.item.path).GetTypeName()));
    SetItem(index, 3, entry.modified ? wxString::FromUTF8(FormatExplorerModified(entry.modified)) : wxString());
}

const ExplorerItemData* CExplorerFileListCtrl::GetExplorerItemData(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    const auto row = static_cast<size_t>(GetItemData(index));
    return row < m_rows.size() ? &m_rows[row].item : nullptr;
}

std::vector<ExplorerItemData> CExplorerFileListCtrl::GetSelectedItems() const
{
    std::vector<ExplorerItemData> items;
    for (long index = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); index >= 0;
         index = GetNextItem(index, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (const ExplorerItemData* data = GetExplorerItemData(index))
            items.push_back(*data);
    return items;
}

void CExplorerFileListCtrl::FreeItemData()
{
    m_rows.clear();
    m_iconIndexes.clear();
}

void CExplorerFileListCtrl::StopLoader()
{
    m_loader.Stop();
}

bool CExplorerFileListCtrl::IsLoaderIdle() const
{
    return m_loader.IsIdle();
}

void CExplorerFileListCtrl::FillFromFolder(const std::string& folder)
{
    GetAppData()->SetLastFolder(folder);
    StopLoader();
    {
        wxWindowUpdateLocker noUpdates(this);
        FreeItemData();
        DeleteAllItems();
        m_currentFolder = folder;
        if (IsNetworkPath(folder) && !m_network)
            m_network = MakeNetworkBrowser();
        m_rows = ListExplorerFolder(folder, m_network.get());
        CSharedSysImageList& icons = GetSharedSysImageList();
        m_iconIndexes.reserve(m_rows.size());
        for (const ExplorerEntry& entry : m_rows)
            m_iconIndexes.push_back(entry.item.kind == ExplorerItemData::kFolder ? icons.GetIndex("folder")
                                                                                 : icons.GetPathIndex(entry.item.path));
        InsertRows();
    }
    Refresh();
    StartLoader();
}

void CExplorerFileListCtrl::InsertRows()
{
    // Items made in one view do not carry the detail columns of another, so every view change
    // inserts them again; the records stay.
    DeleteAllItems();
    if (m_thumbnailView)
        RebuildThumbnailImages();
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const long index = InsertItem(static_cast<long>(row), wxString::FromUTF8(SanitizeUtf8(m_rows[row].name, false)),
                                      m_thumbnailView ? static_cast<int>(row) : m_iconIndexes[row]);
        SetItemData(index, static_cast<long>(row));
        if (m_view == VIEW_DETAILS)
            FillDetails(index);
    }
}

void CExplorerFileListCtrl::StartLoader()
{
    std::vector<CExplorerThumbnailLoader::Item> items;
    auto keys = std::make_shared<std::unordered_map<std::string, std::string>>();
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].item.kind == ExplorerItemData::kImageFile) {
            items.push_back({static_cast<int>(row), m_rows[row].item.path});
            keys->emplace(m_rows[row].item.path, ThumbnailKey(m_rows[row]));
        }
    // The worker reads the keys only; the map is its own copy.
    auto keyOf = [keys](const std::string& path) {
        const auto found = keys->find(path);
        return found == keys->end() ? path : found->second;
    };
    CExplorerThumbnailLoader::Store store{
        [keyOf](const std::string& path) { return Cache().Lookup(keyOf(path), kUprightKey, kUprightKey) != nullptr; },
        [keyOf](const std::string& path, ExplorerThumbnail thumbnail) {
            Cache().Insert(keyOf(path), ToImage(thumbnail), kUprightKey, kUprightKey);
        }};
    m_loader.Start(std::move(items), std::move(store), m_target);
}

void CExplorerFileListCtrl::OnMessage(ViMessageEvent& event)
{
    if (event.GetMessage() != WM_THUMBNAIL_LOADED) {
        event.Skip();
        return;
    }
    const auto index = static_cast<long>(static_cast<std::intptr_t>(event.GetWParam()));
    if (index < 0 || index >= GetItemCount())
        return;
    UpdateThumbnailPicture(index);
}

void CExplorerFileListCtrl::UpdateThumbnailPicture(long index)
{
    if (!m_thumbnailView || !m_thumbImages || index < 0 || index >= m_thumbImages->GetImageCount())
        return;
    const bool selected = GetItemState(index, wxLIST_STATE_SELECTED) != 0;
    m_thumbImages->Replace(static_cast<int>(index), CreateItemPicture(index, selected));
    RefreshItem(index);
}

void CExplorerFileListCtrl::OnSelectionChanged(wxListEvent& event)
{
    // Selected pictures wear the selected frame.
    event.Skip();
    if (event.GetIndex() >= 0 && event.GetIndex() < GetItemCount())
        UpdateThumbnailPicture(event.GetIndex());
}

void CExplorerFileListCtrl::SetView(int view)
{
    if (view < VIEW_DETAILS || view > VIEW_THUMBNAILS)
        return;
    wxWindowUpdateLocker noUpdates(this);
    m_view = view;
    m_thumbnailView = view == VIEW_THUMBNAILS;
    long type = wxLC_ICON;
    if (view == VIEW_DETAILS)
        type = wxLC_REPORT;
    else if (view == VIEW_SMALL_ICONS)
        type = wxLC_SMALL_ICON;
    SetWindowStyleFlag((GetWindowStyleFlag() & ~(wxLC_MASK_TYPE | wxLC_MASK_ALIGN)) | type);
    CSharedSysImageList& icons = GetSharedSysImageList();
    SetImageList(icons.GetSmall(), wxIMAGE_LIST_SMALL);
    if (!m_thumbnailView) {
        SetImageList(icons.GetLarge(), wxIMAGE_LIST_NORMAL);
        m_thumbImages.reset();
    }
    if (view == VIEW_DETAILS)
        EnsureColumns();
    // The selection survives the change of view.
    std::vector<bool> selected(m_rows.size(), false);
    for (long index = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); index >= 0;
         index = GetNextItem(index, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (static_cast<size_t>(index) < selected.size())
            selected[static_cast<size_t>(index)] = true;
    InsertRows();
    for (size_t row = 0; row < selected.size(); ++row)
        if (selected[row])
            SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Refresh();
}

void CExplorerFileListCtrl::SetThumbnailSize(int width, int height)
{
    m_thumbWidth = width;
    m_thumbHeight = height;
    SetView(VIEW_THUMBNAILS);
}

void CExplorerFileListCtrl::RebuildThumbnailImages()
{
    // One picture per item: the cached thumbnails are refitted to the new box, not reloaded.
    auto images =
        std::make_unique<wxImageList>(m_thumbWidth + 8, m_thumbHeight + 8, false, static_cast<int>(m_rows.size()));
    for (long index = 0; index < static_cast<long>(m_rows.size()); ++index)
        images->Add(CreateItemPicture(index, false));
    SetImageList(images.get(), wxIMAGE_LIST_NORMAL);
    m_thumbImages = std::move(images);
}

wxBitmap CExplorerFileListCtrl::FrameBitmap(bool selected) const
{
    const int w = m_thumbWidth + 8;
    const int h = m_thumbHeight + 8;
    wxBitmap frame(w, h, 24);
    wxMemoryDC dc(frame);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // A light card with a soft shadow on its right and bottom edges.
    dc.SetPen(wxPen(wxColour(200, 206, 214)));
    dc.SetBrush(wxBrush(wxColour(250, 251, 252)));
    dc.DrawRectangle(0, 0, w - 2, h - 2);
    dc.SetPen(wxPen(wxColour(225, 229, 235)));
    dc.DrawLine(2, h - 2, w - 1, h - 2);
    dc.DrawLine(w - 2, 2, w - 2, h - 1);
    if (selected) {
        // Three pixels of the selection colour in the margin around the picture's box.
        dc.SetPen(wxPen(wxColour(51, 122, 204)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        for (int inset = 0; inset < 3; ++inset)
            dc.DrawRectangle(inset, inset, w - 2 - 2 * inset, h - 2 - 2 * inset);
    }
    dc.SelectObject(wxNullBitmap);
    return frame;
}

wxBitmap CExplorerFileListCtrl::CreateItemPicture(long index, bool selected) const
{
    wxBitmap picture = FrameBitmap(selected);
    // Items keep the order of the listing, so an item's index is its row.
    if (index < 0 || index >= static_cast<long>(m_rows.size()))
        return picture;
    const auto row = static_cast<size_t>(index);
    const ExplorerEntry& entry = m_rows[row];
    wxMemoryDC dc(picture);
    std::shared_ptr<wxImage> image;
    if (entry.item.kind == ExplorerItemData::kImageFile)
        image = Cache().Lookup(ThumbnailKey(entry), kUprightKey, kUprightKey);
    if (image && IsDrawable(image)) {
        const ExplorerFitRect fit =
            FitExplorerThumbnail(image->GetWidth(), image->GetHeight(), m_thumbWidth, m_thumbHeight);
        if (fit.width > 0 && fit.height > 0) {
            const wxImage scaled = (fit.width == image->GetWidth() && fit.height == image->GetHeight())
                                       ? *image
                                       : image->Scale(fit.width, fit.height, wxIMAGE_QUALITY_BILINEAR);
            dc.DrawBitmap(wxBitmap(scaled), 4 + fit.x, 4 + fit.y);
        }
    } else if (!(image && entry.item.kind == ExplorerItemData::kImageFile)) {
        // No picture yet, or a folder: the large icon in the middle of the box.
        const int icon = row < m_iconIndexes.size() ? m_iconIndexes[row] : -1;
        if (icon >= 0)
            GetSharedSysImageList().GetLarge()->Draw(icon, dc, (m_thumbWidth - 32) / 2 + 4,
                                                     (m_thumbHeight - 32) / 2 + 4, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    dc.SelectObject(wxNullBitmap);
    return picture;
}

wxBitmap CExplorerFileListCtrl::CreateSelectionDragImage() const
{
    // The selected items that can be seen, each at its place, within their bounding box.
    const wxSize client = GetClientSize();
    std::vector<std::pair<long, wxRect>> shown;
    wxRect bounds;
    for (long index = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); index >= 0;
         index = GetNextItem(index, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        wxRect rect;
        if (!GetItemRect(index, rect, wxLIST_RECT_BOUNDS))
            continue;
        rect.width = std::min(rect.width, client.x - rect.x);
        if (!rect.Intersects(wxRect(client)))
            continue;
        shown.emplace_back(index, rect);
        bounds = bounds.IsEmpty() ? rect : bounds.Union(rect);
    }
    if (shown.empty() || bounds.IsEmpty())
        return wxBitmap();
    wxBitmap picture(bounds.width, bounds.height, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    for (const auto& [index, rect] : shown) {
        const wxPoint at = rect.GetPosition() - bounds.GetPosition();
        const auto row = static_cast<size_t>(GetItemData(index));
        if (m_thumbnailView) {
            const wxBitmap item = CreateItemPicture(index, false);
            const int x = at.x + (rect.width - item.GetWidth()) / 2;
            dc.DrawBitmap(item, x, at.y);
            const wxRect label(at.x, at.y + item.GetHeight() + 4, rect.width, rect.height - item.GetHeight() - 4);
            dc.DrawLabel(wxControl::Ellipsize(GetItemText(index), dc, wxELLIPSIZE_END, label.width), label,
                         wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
        } else if (row < m_iconIndexes.size()) {
            GetSharedSysImageList().GetSmall()->Draw(m_iconIndexes[row], dc, at.x + 2, at.y + (rect.height - 16) / 2,
                                                     wxIMAGELIST_DRAW_TRANSPARENT);
            dc.DrawText(GetItemText(index), at.x + 22, at.y + (rect.height - dc.GetCharHeight()) / 2);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void CExplorerFileListCtrl::OpenItem(long index)
{
    const ExplorerItemData* data = GetExplorerItemData(index);
    if (!data)
        return;
    if (data->kind == ExplorerItemData::kImageFile) {
        if (auto* target = dynamic_cast<ExplorerDropTarget*>(LookupUIWindow("CDlgEditor")))
            target->AddExplorerSelection();
        return;
    }
    if (data->kind != ExplorerItemData::kFolder || IsSameExplorerFolder(data->path, m_currentFolder))
        return;
    const std::string folder = data->path;
    FillFromFolder(folder);
    if (auto* pane = dynamic_cast<CExplorerBar*>(LookupUIWindow("CExplorerBar")))
        pane->SelectFolderInTree(folder);
    else if (auto* own = dynamic_cast<CExplorerBar*>(GetParent()))
        own->SelectFolderInTree(folder);
}

void CExplorerFileListCtrl::OnActivated(wxListEvent&)
{
    OpenItem(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CExplorerFileListCtrl::OnBeginDrag(wxListEvent& event)
{
    if (GetSelectedItemCount() <= 0)
        return;
    if (m_dragImage) {
        m_dragImage->Destroy();
        m_dragImage = nullptr;
    }
    const wxPoint screenPoint = wxGetMousePosition();
    const wxBitmap picture = CreateSelectionDragImage();
    if (picture.IsOk()) {
        m_dragImage = new wxPopupWindow(this, wxBORDER_NONE);
        m_dragImage->SetClientSize(picture.GetSize());
        m_dragImage->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_dragImage->SetTransparent(170);
        m_dragImage->Bind(wxEVT_PAINT, [popup = m_dragImage, picture](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(popup);
            dc.DrawBitmap(picture, 0, 0);
        });
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Show();
    }
    m_dragging = true;
    if (!HasCapture())
        CaptureMouse();
    (void)event;
}

bool CExplorerFileListCtrl::IsOverStoryboard(const wxPoint& screenPoint, wxWindow** editor) const
{
    wxWindow* storyboard = LookupUIWindow("CTimelineListCtrl");
    *editor = LookupUIWindow("CDlgEditor");
    if (!storyboard || !*editor)
        return false;
    for (wxWindow* w = wxFindWindowAtPoint(screenPoint); w; w = w->GetParent()) {
        if (w == storyboard)
            return true;
        if (w->IsTopLevel())
            break;
    }
    return false;
}

void CExplorerFileListCtrl::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    const wxPoint screenPoint = ClientToScreen(event.GetPosition());
    if (m_dragImage) {
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Hide(); // so that the window under the pointer is found, not the picture
    }
    wxWindow* editor = nullptr;
    if (IsOverStoryboard(screenPoint, &editor)) {
        wxQueueEvent(editor, new ViMessageEvent(WM_FILELIST_DRAG_OVER, static_cast<std::uintptr_t>(screenPoint.x),
                                                static_cast<std::intptr_t>(screenPoint.y)));
        SetCursor(GetDropCursor());
    } else {
        SetCursor(wxNullCursor);
    }
    if (m_dragImage)
        m_dragImage->Show();
}

void CExplorerFileListCtrl::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    EndDrag(ClientToScreen(event.GetPosition()), true);
}

void CExplorerFileListCtrl::EndDrag(const wxPoint& screenPoint, bool drop)
{
    if (HasCapture())
        ReleaseMouse();
    m_dragging = false;
    SetCursor(wxNullCursor);
    if (m_dragImage) {
        m_dragImage->Destroy();
        m_dragImage = nullptr;
    }
    wxWindow* editor = nullptr;
    if (drop && IsOverStoryboard(screenPoint, &editor))
        if (auto* target = dynamic_cast<ExplorerDropTarget*>(editor))
            target->DropExplorerFiles(screenPoint);
}

void CExplorerFileListCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends without a drop.
    if (m_dragging)
        EndDrag(wxPoint(), false);
}
