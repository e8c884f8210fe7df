/*
 * Shows the content of one folder either as a details list or as a grid of cards. FillFromFolder
 * reads the folder into m_rows, fills the view in use and starts the thumbnail loader. The
 * loader's pixels wait in m_handOver until OnMessage, on the window's own thread, turns them into
 * cached images and has the card repainted. An item's index is its row in m_rows, m_iconIndexes
 * and m_pictures alike, so the loader is stopped before the rows change. Dragging is run by this
 * window itself with the mouse captured, from OnBeginDrag to EndDrag.
 */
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
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/ControlResources.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/UIRegistry.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// The drag picture is placed so that the pointer lies 8 pixels inside its top-left corner.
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
    // An image costs its RGB bytes against the budget: 160 x 120 pixels count as 57600.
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
    // The false leaves the pixels uncleared, as the copy below overwrites them. This needs the
    // thumbnail's bytes to be exactly width * height * 3, the size of wxImage's buffer.
    auto image = std::make_shared<wxImage>(thumbnail.width, thumbnail.height, false);
    std::memcpy(image->GetData(), thumbnail.rgb.data(), thumbnail.rgb.size());
    return image;
}

// Tells a real picture from the transparent pixel that ToImage stores for a failed one. A real
// thumbnail of 1 x 1 still counts, because ToImage gives it no alpha channel.
bool IsDrawable(const std::shared_ptr<wxImage>& image)
{
    return image && image->IsOk() && !(image->GetWidth() == 1 && image->GetHeight() == 1 && image->HasAlpha());
}

} // namespace

CExplorerFileListCtrl::CExplorerFileListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, wxids::ToWx(id), pos, size, wxBORDER_THEME | wxTAB_TRAVERSAL),
      m_target(WxMessageTarget::Create(this))
{
    // Both views exist for the whole life of the window, and the one not in use is hidden.
    // m_details and m_grid can therefore be used without a null test until the destructor clears
    // them.
    m_details = new wxListCtrl(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxLC_REPORT | wxBORDER_NONE);
    m_details->SetImageList(GetSharedSysImageList().GetSmall(), wxIMAGE_LIST_SMALL);
    m_grid = new CCardGridCtrl(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxBORDER_NONE);
    m_grid->SetItemPainter([this](wxDC& dc, int index, const wxRect& rect, unsigned state) {
        // Painting follows every scroll: the loader hears what is in sight now.
        PrioritiseVisible();
        PaintCard(dc, index, rect, state, false);
        return true;
    });
    m_grid->Hide();
    Bind(wxEVT_SIZE, &CExplorerFileListCtrl::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &CExplorerFileListCtrl::OnFocus, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CExplorerFileListCtrl::OnActivated, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CExplorerFileListCtrl::OnBeginDrag, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CExplorerFileListCtrl::OnSelectionChanged, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CExplorerFileListCtrl::OnSelectionChanged, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CExplorerFileListCtrl::OnGridRightClick, this);
    Bind(wxEVT_MOTION, &CExplorerFileListCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CExplorerFileListCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CExplorerFileListCtrl::OnCaptureLost, this);
    Bind(wxEVT_VI_MESSAGE, &CExplorerFileListCtrl::OnMessage, this);
    Bind(wxEVT_DESTROY, &CExplorerFileListCtrl::OnDestroy, this);
}

// The order matters: the loader stops first, then the message target lets go of this window, and
// only then do the drag picture and the views go.
CExplorerFileListCtrl::~CExplorerFileListCtrl()
{
    StopLoader();
    m_target->Detach();
    if (m_dragImage) {
        m_dragImage->Destroy();
        m_dragImage = nullptr;
    }
    // The grid's painter and the views' events call into this window: they go while it is whole.
    DestroyChildren();
    m_details = nullptr;
    m_grid = nullptr;
}

void CExplorerFileListCtrl::OnDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events of child windows travel up to this handler as well, so only the window's own
    // event may empty the list.
    if (event.GetEventObject() == this) {
        StopLoader();
        m_grid->DeleteAllItems();
        m_details->DeleteAllItems();
        FreeItemData();
    }
    event.Skip();
}

void CExplorerFileListCtrl::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    // The hidden view is sized too, so a change of view needs no new layout.
    m_details->SetSize(0, 0, client.x, client.y);
    m_grid->SetSize(0, 0, client.x, client.y);
    event.Skip();
}

void CExplorerFileListCtrl::FocusView()
{
    if (InGrid())
        m_grid->SetFocus();
    else
        m_details->SetFocus();
}

void CExplorerFileListCtrl::OnFocus(wxFocusEvent& event)
{
    // The view that shows the items takes the keyboard.
    FocusView();
    event.Skip();
}

// A new list starts in the thumbnail view, since SetThumbnailSize switches to it. The columns are
// made beforehand so that the details view has them when it is first shown.
void CExplorerFileListCtrl::Init()
{
    EnsureColumns();
    SetThumbnailSize(80, 60);
}

namespace {

struct Column {
    const char* title;
    int width;
    wxListColumnFormat align;
};

// The order must match the column numbers in GetItemText. The titles are English and are
// translated when they are put into the list.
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
    for (int i = 0; i < m_details->GetColumnCount() && i < 6; ++i) {
        wxListItem column;
        // Only the text is marked as set, so a column keeps its width and alignment when the
        // language changes.
        column.SetMask(wxLIST_MASK_TEXT);
        column.SetText(wxString::FromUTF8(TranslateWord(kColumns[i].title)));
        m_details->SetColumn(i, column);
    }
}

void CExplorerFileListCtrl::EnsureColumns()
{
    // Counting starts at the columns already there, so a second call adds nothing.
    for (int i = m_details->GetColumnCount(); i < 6; ++i)
        m_details->InsertColumn(i, wxString::FromUTF8(TranslateWord(kColumns[i].title)), kColumns[i].align,
                                kColumns[i].width);
}

int CExplorerFileListCtrl::GetColumnCount() const
{
    return m_details->GetColumnCount();
}

// Gives the text of a cell from the row data, not from a view, so it also works for an item shown
// in the grid. An index outside the list gives an empty text.
wxString CExplorerFileListCtrl::GetItemText(long index, int column) const
{
    if (index < 0 || index >= GetItemCount())
        return wxString();
    const ExplorerEntry& entry = m_rows[static_cast<size_t>(index)];
    const bool folderItem = entry.item.kind == ExplorerItemData::kFolder;
    switch (column) {
    case 0: return wxString::FromUTF8(SanitizeUtf8(entry.name, false));
    case 1: return folderItem ? wxString() : wxString::FromUTF8(FormatKBSize(entry.size));
    case 2:
        return wxString::FromUTF8(folderItem ? CExplorerFileItem::FolderTypeName()
                                             : CExplorerFileItem(entry.item.path).GetTypeName());
    case 3: return entry.modified ? wxString::FromUTF8(FormatExplorerModified(entry.modified)) : wxString();
    default: return wxString(); // the photo date and dimensions columns stay empty
    }
}

// The pointer leads into m_rows and is valid only until the folder is listed again or the data is
// freed; an index outside the list gives null.
const ExplorerItemData* CExplorerFileListCtrl::GetExplorerItemData(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return &m_rows[static_cast<size_t>(index)].item;
}

bool CExplorerFileListCtrl::IsItemSelected(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    return InGrid() ? m_grid->IsSelected(static_cast<int>(index))
                    : m_details->GetItemState(index, wxLIST_STATE_SELECTED) != 0;
}

// The details list takes whatever states are given, while the grid knows only selection here and
// ignores a mask without that bit.
void CExplorerFileListCtrl::SetItemState(long index, long state, long stateMask)
{
    if (index < 0 || index >= GetItemCount())
        return;
    if (!InGrid())
        m_details->SetItemState(index, state, stateMask);
    else if (stateMask & wxLIST_STATE_SELECTED)
        m_grid->SelectItem(static_cast<int>(index), (state & wxLIST_STATE_SELECTED) != 0);
}

std::vector<long> CExplorerFileListCtrl::SelectedIndexes() const
{
    std::vector<long> indexes;
    if (InGrid()) {
        for (int index : m_grid->GetSelectedItems())
            indexes.push_back(index);
    } else {
        // GetNextItem starts after the given index, so -1 begins at the first item, and it returns
        // -1 when no selected item is left.
        for (long index = m_details->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); index >= 0;
             index = m_details->GetNextItem(index, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            indexes.push_back(index);
    }
    return indexes;
}

int CExplorerFileListCtrl::GetSelectedItemCount() const
{
    return InGrid() ? m_grid->GetSelectedCount() : m_details->GetSelectedItemCount();
}

// Returns copies, so the caller may keep them while the list moves on to another folder.
std::vector<ExplorerItemData> CExplorerFileListCtrl::GetSelectedItems() const
{
    std::vector<ExplorerItemData> items;
    for (long index : SelectedIndexes())
        if (const ExplorerItemData* data = GetExplorerItemData(index))
            items.push_back(*data);
    return items;
}

// The rectangle is relative to the view that shows the items, and empty when the item is unknown
// or has no place there.
wxRect CExplorerFileListCtrl::GetItemRect(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxRect();
    wxRect rect;
    if (InGrid())
        rect = m_grid->GetItemRect(static_cast<int>(index));
    else if (!m_details->GetItemRect(index, rect, wxLIST_RECT_BOUNDS))
        return wxRect();
    return rect;
}

// The three vectors are indexed by the same row and are emptied together, so that none is left
// describing a former folder.
void CExplorerFileListCtrl::FreeItemData()
{
    m_rows.clear();
    m_iconIndexes.clear();
    m_pictures.clear();
}

void CExplorerFileListCtrl::StopLoader()
{
    m_loader.Stop();
}

bool CExplorerFileListCtrl::IsLoaderIdle() const
{
    return m_loader.IsIdle();
}

// Replaces the whole content. The loader works with row numbers, so it stops before the rows go
// and starts again only when the new ones are in the view. The folder is remembered as the last
// one even if its listing turns out empty.
void CExplorerFileListCtrl::FillFromFolder(const std::string& folder)
{
    GetAppData()->SetLastFolder(folder);
    StopLoader();
    {
        wxWindowUpdateLocker noUpdates(this);
        m_grid->DeleteAllItems();
        m_details->DeleteAllItems();
        FreeItemData();
        m_currentFolder = folder;
        // The network browser is made for the first network folder and then kept for later ones;
        // local browsing does without it.
        if (IsNetworkPath(folder) && !m_network)
            m_network = MakeNetworkBrowser();
        m_rows = ListExplorerFolder(folder, m_network.get());
        CSharedSysImageList& icons = GetSharedSysImageList();
        m_iconIndexes.reserve(m_rows.size());
        // One icon index per row, in the same order, which the details list and the cards both
        // rely on.
        for (const ExplorerEntry& entry : m_rows)
            m_iconIndexes.push_back(entry.item.kind == ExplorerItemData::kFolder ? icons.GetIndex("folder")
                                                                                 : icons.GetPathIndex(entry.item.path));
        InsertRows();
        // A new folder is read from its top.
        m_grid->Scroll(0, 0);
    }
    Refresh();
    // Comes after InsertRows, because finding the cards in sight needs the items' places in the
    // grid.
    StartLoader();
}

// Fills the current view from m_rows. The selection is lost on the way, so SetView reads it before
// and sets it again after this call.
void CExplorerFileListCtrl::InsertRows()
{
    // Only the view that shows the items holds them; a change of view moves them over.
    m_grid->DeleteAllItems();
    m_details->DeleteAllItems();
    m_pictures.clear();
    if (InGrid()) {
        if (m_view == VIEW_THUMBNAILS)
            RebuildThumbnailPictures();
        for (size_t row = 0; row < m_rows.size(); ++row)
            m_grid->AppendItem(SanitizeUtf8(m_rows[row].name, false), -1, row);
        return;
    }
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const auto index = static_cast<long>(row);
        m_details->InsertItem(index, GetItemText(index), m_iconIndexes[row]);
        // Column 0 came with InsertItem; the columns after 3 have no text to set.
        for (int column = 1; column <= 3; ++column)
            m_details->SetItem(index, column, GetItemText(index, column));
    }
}

// Hands the loader the photos of the folder together with their row numbers; folders are passed
// over. Items and keys are filled in the same step, so a path given to the loader has its cache
// key in the map.
void CExplorerFileListCtrl::StartLoader()
{
    std::vector<CExplorerThumbnailLoader::Item> items;
    auto keys = std::make_shared<std::unordered_map<std::string, std::string>>();
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].item.kind == ExplorerItemData::kImageFile) {
            items.push_back({static_cast<int>(row), m_rows[row].item.path});
            keys->emplace(m_rows[row].item.path, ThumbnailKey(m_rows[row]));
        }
    // The whole folder's thumbnails stay cached beside the storyboard's.
    Cache().SetPaneNeed("explorer", items.size(), kThumbnailEntryBytes);
    // The worker reads the keys only; the map is its own copy.
    auto keyOf = [keys](const std::string& path) {
        const auto found = keys->find(path);
        return found == keys->end() ? path : found->second;
    };
    // The worker hands over pixels; the images are made and cached on this thread
    // (OnMessage), so no image of the cache is ever made or dropped on the worker.
    CExplorerThumbnailLoader::Store store{
        [keyOf](const std::string& path) { return Cache().Contains(keyOf(path), kUprightKey, kUprightKey); },
        [keyOf, handOver = m_handOver](const std::string& path, ExplorerThumbnail thumbnail) {
            handOver->Push(keyOf(path), std::move(thumbnail));
        }};
    m_loader.Start(std::move(items), std::move(store), m_target);
    // Forgets the range in sight of the former folder. Without this, a new folder showing the same
    // range, say cards 0 to 11, would look unchanged and the loader would not hear of it.
    m_firstVisible = m_lastVisible = -1;
    PrioritiseVisible();
}

// Tells the loader which cards are in sight. It is called for each painted card, so it returns
// early when the range is the same as last time.
void CExplorerFileListCtrl::PrioritiseVisible()
{
    if (m_view != VIEW_THUMBNAILS || m_loader.IsIdle())
        return;
    // The cards in the client area, from the one under its top-left corner on, row by row.
    const wxSize client = m_grid->GetClientSize();
    const int count = m_grid->GetItemCount();
    int first = -1, last = -1;
    for (int index = 0; index < count; ++index) {
        // The rectangles move with scrolling: a card above the visible area has a negative bottom,
        // and one below starts at the client height or later.
        const wxRect rect = m_grid->GetItemRect(index);
        if (rect.GetBottom() < 0)
            continue;
        // Cards follow each other row by row, so nothing after this one can be in sight.
        if (rect.GetTop() >= client.y)
            break;
        if (first < 0)
            first = index;
        last = index;
    }
    if (first == m_firstVisible && last == m_lastVisible)
        return;
    m_firstVisible = first;
    m_lastVisible = last;
    std::vector<int> visible;
    // With no card in sight first is -1, the loop does not run and the loader gets an empty list.
    for (int index = first; index >= 0 && index <= last; ++index)
        visible.push_back(index);
    m_loader.Prioritise(visible);
}

void CExplorerFileListCtrl::OnMessage(ViMessageEvent& event)
{
    if (event.GetMessage() != WM_THUMBNAIL_LOADED) {
        event.Skip();
        return;
    }
    // Takes whatever has been handed over so far, not just the picture of this message. A later
    // message may then find nothing waiting, but its card is still repainted.
    for (auto& [key, thumbnail] : m_handOver->TakeAll())
        Cache().Insert(key, ToImage(thumbnail), kUprightKey, kUprightKey);
    const auto index = static_cast<long>(static_cast<std::intptr_t>(event.GetWParam()));
    // A message sent for an earlier folder can name a row the present one lacks. Its picture is
    // cached under its own key by now, so only the repaint is dropped.
    if (index < 0 || index >= GetItemCount())
        return;
    UpdateThumbnailPicture(index);
}

// Drops the finished card picture so that PaintCard builds a new one, with the loaded thumbnail or
// the changed frame.
void CExplorerFileListCtrl::UpdateThumbnailPicture(long index)
{
    if (m_view != VIEW_THUMBNAILS || index < 0 || index >= static_cast<long>(m_pictures.size()))
        return;
    // Made again when it is next painted.
    m_pictures[static_cast<size_t>(index)] = wxBitmap();
    m_grid->RefreshItem(static_cast<int>(index));
}

void CExplorerFileListCtrl::OnSelectionChanged(wxListEvent& event)
{
    // Selected pictures wear the selected frame.
    event.Skip();
    // Only the grid's cards have the selection drawn into a stored picture; the details list draws
    // its own.
    if (event.GetEventObject() == m_grid)
        UpdateThumbnailPicture(event.GetIndex());
}

void CExplorerFileListCtrl::OnGridRightClick(wxListEvent& event)
{
    // The details list asks for its menu itself; the grid's right click asks for it here, from
    // the grid, so that the pane sees where it came from.
    if (event.GetEventObject() != m_grid) {
        event.Skip();
        return;
    }
    // The position is converted to screen coordinates, as a context menu event carries them. The
    // event climbs to the parent windows, where the explorer pane opens its view menu.
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, GetId(), m_grid->ClientToScreen(event.GetPoint()));
    menu.SetEventObject(m_grid);
    GetEventHandler()->ProcessEvent(menu);
}

// Changes the view and carries selection, focus and scroll position across. A number outside the
// known views is ignored. Calling it with the present view refills that view, which is how
// SetThumbnailSize brings in a new box size.
void CExplorerFileListCtrl::SetView(int view)
{
    if (view < VIEW_DETAILS || view > VIEW_THUMBNAILS)
        return;
    wxWindowUpdateLocker noUpdates(this);
    // The selection survives the change of view.
    const std::vector<long> selected = SelectedIndexes();
    const bool hadFocus = FindFocus() == m_grid || FindFocus() == m_details;
    // From here on InGrid() answers for the new view, so the selection and the focus had to be
    // read from the old one above.
    m_view = view;
    if (view == VIEW_DETAILS)
        EnsureColumns();
    // The card size is set before the items go in, so that they are placed with the new geometry.
    ApplyGridGeometry();
    InsertRows();
    m_details->Show(!InGrid());
    m_grid->Show(InGrid());
    // The indexes still fit, because the rows did not change, only the view that holds them.
    for (long index : selected)
        SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The selection stays in sight in the new view.
    if (!selected.empty()) {
        if (InGrid())
            m_grid->EnsureVisible(static_cast<int>(selected.front()));
        else
            m_details->EnsureVisible(selected.front());
    }
    if (hadFocus)
        FocusView();
    Refresh();
}

void CExplorerFileListCtrl::ApplyGridGeometry()
{
    // Each card holds its picture with the caption centred under it; the thumbnail card is the
    // frame with a band for the name (width + 8, height + 40).
    switch (m_view) {
    case VIEW_THUMBNAILS:
        // An 80 x 60 thumbnail gets a card of 88 x 100: the frame takes 88 x 68 and the 32 pixels
        // below it are left for the name.
        m_grid->SetCardSize(wxSize(m_thumbWidth + 8, m_thumbHeight + 40));
        m_grid->SetSpacing(wxSize(6, 2));
        break;
    case VIEW_LARGE_ICONS:
        m_grid->SetCardSize(wxSize(84, 66));
        m_grid->SetSpacing(wxSize(4, 4));
        break;
    case VIEW_SMALL_ICONS:
        m_grid->SetCardSize(wxSize(180, 20));
        m_grid->SetSpacing(wxSize(6, 2));
        break;
    default: break;
    }
}

// The thumbnails in the cache do not depend on this size; they are fitted to the box when a card
// picture is made.
void CExplorerFileListCtrl::SetThumbnailSize(int width, int height)
{
    m_thumbWidth = width;
    m_thumbHeight = height;
    SetView(VIEW_THUMBNAILS);
}

void CExplorerFileListCtrl::RebuildThumbnailPictures()
{
    // One picture per item, made when it is painted: the cached thumbnails are refitted to the
    // new box, not reloaded.
    m_pictures.assign(m_rows.size(), wxBitmap());
}

// Draws the empty card of a thumbnail. It is 8 pixels larger than the picture box each way, which
// leaves a margin of 4 around the picture.
wxBitmap CExplorerFileListCtrl::FrameBitmap(bool selected) const
{
    const int w = m_thumbWidth + 8;
    const int h = m_thumbHeight + 8;
    wxBitmap frame(w, h, 24);
    wxMemoryDC dc(frame);
    dc.SetBackground(wxBrush(m_grid->GetBackgroundColour()));
    dc.Clear();
    // A light card with a soft shadow on its right and bottom edges.
    dc.SetPen(wxPen(wxColour(200, 206, 214)));
    dc.SetBrush(wxBrush(wxColour(250, 251, 252)));
    // The card stops 2 pixels short of the right and bottom edges to leave room for the shadow
    // lines.
    dc.DrawRectangle(0, 0, w - 2, h - 2);
    dc.SetPen(wxPen(wxColour(225, 229, 235)));
    dc.DrawLine(2, h - 2, w - 1, h - 2);
    dc.DrawLine(w - 2, 2, w - 2, h - 1);
    if (selected) {
        // Three pixels of the selection colour in the margin around the picture's box.
        dc.SetPen(wxPen(wxColour(51, 122, 204)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // For an 80 x 60 box the three rectangles measure 86 x 66, 84 x 64 and 82 x 62, one inside
        // the other.
        for (int inset = 0; inset < 3; ++inset)
            dc.DrawRectangle(inset, inset, w - 2 - 2 * inset, h - 2 - 2 * inset);
    }
    // A bitmap has to be released from the memory DC before it is drawn or handed on.
    dc.SelectObject(wxNullBitmap);
    return frame;
}

// Puts the item's content into a frame, with three outcomes: a cached thumbnail is fitted into the
// box, a photo that did not decode leaves the frame empty, and a photo not loaded yet or a folder
// shows its icon.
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
    // Only photos have thumbnails, so a folder goes on with a null image and ends at its icon.
    if (entry.item.kind == ExplorerItemData::kImageFile)
        image = Cache().Lookup(ThumbnailKey(entry), kUprightKey, kUprightKey);
    if (image && IsDrawable(image)) {
        const ExplorerFitRect fit =
            FitExplorerThumbnail(image->GetWidth(), image->GetHeight(), m_thumbWidth, m_thumbHeight);
        if (fit.width > 0 && fit.height > 0) {
            // A thumbnail that already has the fitted size is drawn as it is, which spares a
            // scaling step.
            const wxImage scaled = (fit.width == image->GetWidth() && fit.height == image->GetHeight())
                                       ? *image
                                       : image->Scale(fit.width, fit.height, wxIMAGE_QUALITY_BILINEAR);
            // The 4 is the frame's margin, added to the place of the picture inside its box.
            dc.DrawBitmap(wxBitmap(scaled), 4 + fit.x, 4 + fit.y);
        }
    } else if (!(image && entry.item.kind == ExplorerItemData::kImageFile)) {
        // No picture yet, or a folder: the large icon in the middle of the box.
        const int icon = row < m_iconIndexes.size() ? m_iconIndexes[row] : -1;
        // The icon is taken as 32 x 32; in an 80 x 60 box it lands at 28, 18, margin included.
        if (icon >= 0)
            GetSharedSysImageList().GetLarge()->Draw(icon, dc, (m_thumbWidth - 32) / 2 + 4,
                                                     (m_thumbHeight - 32) / 2 + 4, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    dc.SelectObject(wxNullBitmap);
    return picture;
}

namespace {

// A caption ellipsized to its box and aligned in it; a selected caption sits on the selection
// colour, the focused one in a dotted frame.
void DrawCaption(wxDC& dc, const wxString& text, const wxRect& box, int align, bool selected, bool focused)
{
    // The 4 pixels taken off are the padding, 2 on each side of the text. The lower limit of 1
    // keeps the width positive in a very narrow box.
    const wxString shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(1, box.width - 4));
    const wxSize extent = dc.GetTextExtent(shown);
    wxRect textBox(0, box.y, extent.x + 4, extent.y + 2);
    // wxALIGN_LEFT has the value 0 and cannot be tested as a bit, so left is what remains when
    // centring is not asked for.
    textBox.x = (align & wxALIGN_CENTER_HORIZONTAL) ? box.x + (box.width - textBox.width) / 2 : box.x;
    if (align & wxALIGN_CENTER_VERTICAL)
        textBox.y = box.y + (box.height - textBox.height) / 2;
    if (selected) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(textBox);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
        dc.SetTextForeground(*wxBLACK);
    }
    dc.DrawText(shown, textBox.x + 2, textBox.y + 1);
    if (focused) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(120, 120, 120), 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(textBox);
    }
}

} // namespace

// Draws one item in the style of the current view, for the grid's painter and, with forDrag set,
// for the drag picture. It is const, yet it fills m_pictures with card pictures as they are first
// needed.
void CExplorerFileListCtrl::PaintCard(wxDC& dc, int index, const wxRect& rect, unsigned state, bool forDrag) const
{
    if (index < 0 || index >= GetItemCount())
        return;
    const auto row = static_cast<size_t>(index);
    // A card under a drag that would drop on it looks like a selected one.
    const bool selected = (state & (CCardGridCtrl::STATE_SELECTED | CCardGridCtrl::STATE_DROPHILITED)) != 0;
    // The dotted frame appears only while the grid itself has the keyboard.
    const bool focused = (state & CCardGridCtrl::STATE_FOCUSED) && (state & CCardGridCtrl::STATE_HASFOCUS);
    const int icon = row < m_iconIndexes.size() ? m_iconIndexes[row] : -1;
    const wxString name = GetItemText(index);
    CSharedSysImageList& icons = GetSharedSysImageList();
    switch (m_view) {
    case VIEW_THUMBNAILS: {
        // The frame shows the selection; the name goes under it, centred on one line.
        if (forDrag)
            dc.DrawBitmap(CreateItemPicture(index, false), rect.x, rect.y);
        else if (row < m_pictures.size()) {
            if (!m_pictures[row].IsOk())
                m_pictures[row] = CreateItemPicture(index, m_grid->IsSelected(index));
            dc.DrawBitmap(m_pictures[row], rect.x, rect.y);
        }
        const wxRect caption(rect.x, rect.y + m_thumbHeight + 12, m_thumbWidth + 8, 24);
        // Selection is passed as false because the frame around the thumbnail already shows it.
        DrawCaption(dc, name, caption, wxALIGN_CENTER_HORIZONTAL, false, focused);
        break;
    }
    case VIEW_LARGE_ICONS: {
        // In the 84 x 66 card the icon stands 26 pixels from the left and 4 from the top, and the
        // caption gets the 26 pixels from 40 down.
        if (icon >= 0)
            icons.GetLarge()->Draw(icon, dc, rect.x + (rect.width - 32) / 2, rect.y + 4, wxIMAGELIST_DRAW_TRANSPARENT);
        const wxRect caption(rect.x, rect.y + 40, rect.width, rect.height - 40);
        DrawCaption(dc, name, caption, wxALIGN_CENTER_HORIZONTAL, selected, focused);
        break;
    }
    case VIEW_SMALL_ICONS: {
        // In the 180 x 20 card the 16-pixel icon sits 2 pixels from the left and top, and the
        // caption starts at 20.
        if (icon >= 0)
            icons.GetSmall()->Draw(icon, dc, rect.x + 2, rect.y + (rect.height - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
        const wxRect caption(rect.x + 20, rect.y, rect.width - 20, rect.height);
        DrawCaption(dc, name, caption, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, selected, focused);
        break;
    }
    default: break;
    }
}

// Paints the dragged items into one bitmap, and returns an invalid one when no selected item is in
// sight, in which case the drag runs without a picture.
wxBitmap CExplorerFileListCtrl::CreateSelectionDragImage() const
{
    // The selected items that can be seen, each at its place, within their bounding box.
    const wxSize client = InGrid() ? m_grid->GetClientSize() : m_details->GetClientSize();
    std::vector<std::pair<long, wxRect>> shown;
    wxRect bounds;
    for (long index : SelectedIndexes()) {
        wxRect rect = GetItemRect(index);
        if (rect.IsEmpty())
            continue;
        // A details row can be wider than the window, so it is cut off at the right edge and the
        // picture does not grow past it.
        rect.width = std::min(rect.width, client.x - rect.x);
        if (!rect.Intersects(wxRect(client)))
            continue;
        shown.emplace_back(index, rect);
        // The first rectangle starts the box, and each later one widens it just enough.
        bounds = bounds.IsEmpty() ? rect : bounds.Union(rect);
    }
    if (shown.empty() || bounds.IsEmpty())
        return wxBitmap();
    wxBitmap picture(bounds.width, bounds.height, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(m_grid->GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    for (const auto& [index, rect] : shown) {
        // Turns a place in the view into a place in the bitmap: an item at 100, 50 in a box
        // starting at 90, 40 is drawn at 10, 10.
        const wxPoint at = rect.GetPosition() - bounds.GetPosition();
        if (InGrid()) {
            PaintCard(dc, static_cast<int>(index), wxRect(at, rect.GetSize()), 0, true);
        } else if (static_cast<size_t>(index) < m_iconIndexes.size()) {
            GetSharedSysImageList().GetSmall()->Draw(m_iconIndexes[static_cast<size_t>(index)], dc, at.x + 2,
                                                     at.y + (rect.height - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(GetItemText(index), at.x + 22, at.y + (rect.height - dc.GetCharHeight()) / 2);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return picture;
}

// A photo goes to the storyboard, which takes the whole selection and not just this item. A folder
// is listed here, unless it is the one already shown.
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
    // A copy is needed: data points into m_rows, which FillFromFolder empties before it has
    // finished with the name.
    const std::string folder = data->path;
    FillFromFolder(folder);
    // The tree follows the list here; SelectFolderInTree holds back the selection event, so the
    // folder is not listed twice.
    if (auto* pane = dynamic_cast<CExplorerBar*>(LookupUIWindow("CExplorerBar")))
        pane->SelectFolderInTree(folder);
    else if (auto* own = dynamic_cast<CExplorerBar*>(GetParent()))
        own->SelectFolderInTree(folder);
}

void CExplorerFileListCtrl::OnActivated(wxListEvent&)
{
    const std::vector<long> selected = SelectedIndexes();
    // After a double click the clicked item is normally the selection; with several selected, the
    // first one decides what is opened.
    if (!selected.empty())
        OpenItem(selected.front());
}

void CExplorerFileListCtrl::OnBeginDrag(wxListEvent& event)
{
    if (GetSelectedItemCount() <= 0)
        return;
    // A picture left from an earlier drag is removed before a new one takes its place.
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
        // The handler holds its own reference to the bitmap, so the picture outlives this method
        // for as long as the popup needs it.
        m_dragImage->Bind(wxEVT_PAINT, [popup = m_dragImage, picture](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(popup);
            dc.DrawBitmap(picture, 0, 0);
        });
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Show();
    }
    // The press began in one of the views. Capturing the mouse brings the motion and release
    // events to this window, and m_dragging tells the handlers that they belong to a drag.
    m_dragging = true;
    if (!HasCapture())
        CaptureMouse();
    (void)event;
}

// Looks for the storyboard among the window under the pointer and its parents, up to the top-level
// window. The editor is filled in even when the answer is false, and it may then be null.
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
    // Event positions are relative to this window, while the popup and the search for the
    // storyboard work in screen coordinates.
    const wxPoint screenPoint = ClientToScreen(event.GetPosition());
    if (m_dragImage) {
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Hide(); // so that the window under the pointer is found, not the picture
    }
    wxWindow* editor = nullptr;
    if (IsOverStoryboard(screenPoint, &editor)) {
        // The queue takes ownership of the event and delivers it later. The x value travels as an
        // unsigned number, so the receiver has to cast it back to a signed one for screens left of
        // the main one.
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

// Ends a drag for both ways out, a release and a lost capture. The state is cleared before the
// drop is delivered, so the storyboard's work starts with no drag running.
void CExplorerFileListCtrl::EndDrag(const wxPoint& screenPoint, bool drop)
{
    // After a lost capture there is nothing to release, and wxWidgets objects to a release without
    // a capture.
    if (HasCapture())
        ReleaseMouse();
    m_dragging = false;
    SetCursor(wxNullCursor);
    if (m_dragImage) {
        // The picture goes before the storyboard is searched for, otherwise it could be the window
        // found under the pointer.
        m_dragImage->Destroy();
        m_dragImage = nullptr;
    }
    wxWindow* editor = nullptr;
    if (drop && IsOverStoryboard(screenPoint, &editor))
        if (auto* target = dynamic_cast<ExplorerDropTarget*>(editor))
            target->DropExplorerFiles(screenPoint);
}

// wxWidgets expects a window that captures the mouse to handle this event.
void CExplorerFileListCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends without a drop.
    if (m_dragging)
        EndDrag(wxPoint(), false);
}
