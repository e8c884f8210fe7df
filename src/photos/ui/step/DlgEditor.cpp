/*
 * Runs the storyboard page: a grid of photo cards over the project's photo list, with a link bar,
 * a context menu, drag and drop, and the commands that add, remove, rotate, move and edit photos.
 * Each card keeps the address of its photo record as item data, and an index into the list is also
 * an index into the project, so code that reorders records reloads the list afterwards. Painting a
 * card requests a missing thumbnail from a worker; the pixels come back through a queue and a
 * posted message, are cached on the page's own thread, and the list repaints. Long adds show
 * progress while events go on being handled, and tell the other pages once at the end.
 */
#include "photos/ui/step/DlgEditor.h"

#include "app/core/AppData.h"
#include "app/core/DialogFolders.h"
#include "app/core/Localisation.h"
#include "app/exif/ExifPrefetch.h"
#include "photos/ui/step/ListDragHelper.h"
#include "photos/core/PhotoEdits.h"
#include "photos/core/PhotoFiles.h"
#include "photos/ui/step/PhotoMessages.h"
#include "photos/core/PhotoThumbnailLoader.h"
#include "photos/core/StoryboardOrder.h"
#include "photos/core/ThumbnailFit.h"
#include "photos/explorer/NetworkBrowser.h"
#include "photos/ui/step/DialogPhotoProperties.h"
#include "photos/ui/step/PhotoAddProgress.h"
#include "photos/ui/step/PhotoPaneLinks.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/UIServices.h"
#include "platform/core/Utf8.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/controls/OwnerDrawMenu.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/artprov.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/settings.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

// Handed to the thumbnail loader and equal to the width of kThumbnailBox; DrawThumbnail still
// rescales a cached picture that does not fit the box exactly.
constexpr int kThumbnailSize = 160;
// Icons are cached fitted into a square of this size and scaled once more, to the 47 by 35 of
// kIconBox, each time a card is drawn.
constexpr int kIconSize = 60;
// The order is the frame number that FrameOf returns: 0 plain, 1 selected, 2 selected with the
// picture hit, 3 drop target, 4 drop target of a transition drag.
constexpr unsigned kFrameBitmaps[5] = {337, 338, 339, 343, 344};
constexpr unsigned kBackgroundBitmap = 350;
constexpr int kTransitionMenuString = 57583;
constexpr int kStatusString = 102;
constexpr int kAddFolderQuestion = 57483;
// The link bar reports with the same message that OnViMessage passes to RunStoryboardCommand,
// which takes the command from wParam.
constexpr int kLinkBarMessage = WM_STORYBOARD_COMMAND;

// All boxes are relative to a card's top left corner. Where a box is given by two points, wxRect
// counts both corners in: (4, 83) to (57, 98) is 54 by 16 pixels.
const wxRect kThumbnailBox(60, 4, 160, 120);
const wxRect kIconBox(7, 49, 47, 35);
const wxRect kTransitionSecondsBox(wxPoint(4, 83), wxPoint(57, 98));
const wxRect kShowSecondsBox(wxPoint(189, 107), wxPoint(218, 122));
const wxRect kNameBox(wxPoint(0, 130), wxPoint(222, 145));

// Holds the replaceable file chooser for all pages, made on the first call. It stays empty until
// SetPhotoFileChooser fills it, and callers take an empty one to mean ShowPhotoFileDialog.
CDlgEditor::PhotoFileChooser& FileChooser()
{
    static CDlgEditor::PhotoFileChooser chooser;
    return chooser;
}

// The file dialog of the photo commands; GTK's name filters are case-sensitive, so each pattern
// comes in both cases.
std::vector<std::string> ShowPhotoFileDialog(wxWindow* parent, const std::string& initialFolder)
{
    // wxWidgets reads this as pairs of label and pattern split by '|', so a label without its
    // pattern shifts every pair after it, and a translated word must not contain that character.
    const wxString filter =
        wxString::FromUTF8(TranslateWord("All Supported Formats")) +
        "(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.gif)|"
        "*.jpg;*.JPG;*.jpeg;*.JPEG;*.tif;*.TIF;*.tiff;*.TIFF;*.bmp;*.BMP;*.pcx;*.PCX;*.png;*.PNG;*.gif;*.GIF|"
        "JPEG (*.jpg;*.jpeg)|*.jpg;*.JPG;*.jpeg;*.JPEG|TIFF(*.tif;*.tiff)|*.tif;*.TIF;*.tiff;*.TIFF|" +
        wxString::FromUTF8(TranslateWord("Bitmap")) +
        "(*.bmp)|*.bmp;*.BMP|PNG (*.png)|*.png;*.PNG|GIF(*.gif)|*.gif;*.GIF";
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, wxString::FromUTF8(initialFolder), wxEmptyString, filter,
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    std::vector<std::string> files;
    // Cancelling gives an empty list, which the add methods treat as nothing to add.
    if (dialog.ShowModal() != wxID_OK)
        return files;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths)
        files.push_back(path.utf8_string());
    return files;
}

std::string Format(int stringId, int value)
{
    return FormatLangString(stringId, value);
}

// Moves a card-relative box to a card's place and keeps its size: kNameBox at (0, 130) on a card
// at (10, 4) lands at (10, 134).
wxRect Offset(const wxRect& box, const wxPoint& origin)
{
    return wxRect(box.GetTopLeft() + origin, box.GetSize());
}

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Tests existence only: a folder passes as well, and an empty path fails without a call to stat.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// "[%02d] %s" with the effect's number and its name, '&' doubled so it shows as itself.
std::string TransitionMenuText(int effect)
{
    std::string doubled;
    for (char c : LoadLangString(static_cast<int>(CImageObj::TransitionStringId(effect))))
        doubled += c == '&' ? std::string("&&") : std::string(1, c);
    // snprintf cuts a name that does not fit and still ends the text. Numbers shown start at 1, so
    // effect 0 reads "[01]".
    char text[300];
    std::snprintf(text, sizeof text, "[%02d] %s", effect + 1, doubled.c_str());
    return text;
}

// Shell drops land on the list or on the page around it.
class StoryboardFileDropTarget : public wxFileDropTarget {
public:
    explicit StoryboardFileDropTarget(CDlgEditor* editor) : m_editor(editor) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::string> files;
        for (const wxString& name : names)
            files.push_back(name.utf8_string());
        // The photos are added once the drop is over: a long add handles events as it goes,
        // which must not happen inside the drop's own exchange with the source.
        m_editor->CallAfter([editor = m_editor, files] { editor->OnDropFiles(files); });
        // The drop is accepted before the names are looked at; the page's OnDropFiles sorts out
        // later which of them are photos.
        return true;
    }

private:
    CDlgEditor* m_editor;
};

} // namespace

// An empty chooser brings the standard file dialog back.
void CDlgEditor::SetPhotoFileChooser(PhotoFileChooser chooser)
{
    FileChooser() = std::move(chooser);
}

CDlgEditor::CDlgEditor(wxWindow* parent, int id)
    : m_layout(MakePageLayoutMap(kDialogId)), m_scrollTimer(this, kAutoScrollTimer)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style; it also keeps the system from erasing the
    // background first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
           wxBORDER_NONE | wxTAB_TRAVERSAL);
    SetBackgroundColour(*wxWHITE);
    // The loader's thread posts through this object instead of calling the page, and the
    // destructor detaches it once the loader is gone.
    m_target = WxMessageTarget::Create(this);

    RegisterUIWindow("CDlgEditor", this);
    for (unsigned bitmap : kFrameBitmaps)
        m_frames.push_back(LoadControlBitmap(bitmap));
    m_background = LoadLangSkin(kBackgroundBitmap);

    m_linkBar = new CImageButtonStrip(this, kLinkBarId, wxPoint(20, 0), wxSize(602, 31));
    // The second field matches the cases of RunStoryboardCommand. The order on screen differs from
    // the command order: command 5, which adds the explorer's folder, stands second.
    const ImageButtonRecord buttons[] = {
        {1, 0, 3, 0, 102, 31, 120},  {1, 5, 105, 0, 120, 31, 57491}, {1, 1, 226, 0, 85, 31, 121},
        {1, 2, 323, 0, 82, 31, 122}, {1, 3, 410, 0, 88, 31, 123},    {1, 4, 511, 0, 91, 31, 124},
    };
    const unsigned bitmaps[4] = {147, 149, 150, 151};
    m_linkBar->SetButtons(6, buttons, bitmaps, 0);
    m_linkBar->SetNotify(static_cast<wxEvtHandler*>(this), kLinkBarMessage);
    m_linkBar->CreateToolTips(0);

    m_list = new CTimelineListCtrl(this, kListId, wxPoint(8, 35), wxSize(600, 200));
    RegisterUIWindow("CTimelineListCtrl", m_list);
    m_list->SetCardSize(wxSize(kCellWidth, kCardHeight));
    m_list->SetSpacing(wxSize(0, 4));
    m_list->SetMargin(4);
    // Vertical scrolling goes in units of 15 pixels, and a horizontal rate of 0 turns sideways
    // scrolling off. OnTimer's two units per tick are therefore 30 pixels.
    m_list->SetScrollRate(0, 15);
    // The state passed by the list is ignored, because FrameOf works out the frame from the list's
    // own selection and drop highlight.
    m_list->SetItemPainter([this](wxDC& dc, int index, const wxRect& rect, unsigned) {
        RenderItemImage(dc, index, rect, FrameOf(index));
        return true;
    });
    // A window owns and deletes the drop target it is given, so the list and the page each need an
    // object of their own.
    m_list->SetDropTarget(new StoryboardFileDropTarget(this));
    SetDropTarget(new StoryboardFileDropTarget(this));

    m_dragHelper = std::make_unique<CListDragHelper>(this);
    // The callback captures the shared objects and not the page, as it runs on another thread. A
    // file that does not decode is remembered so that painting stops asking for it.
    m_loader = std::make_unique<CPhotoThumbnailLoader>(
        kThumbnailSize,
        [target = m_target, undecodable = m_undecodable, handOver = m_handOver](const std::string& path,
                                                                                ThumbnailPixels pixels) {
            // Runs on the loader's thread: it hands over the pixels, and this page makes and
            // caches the image when the message comes, so no cached image is made or dropped
            // on the worker.
            if (pixels.IsOk())
                handOver->Push(path, std::move(pixels));
            else
                undecodable->Add(path);
            // Posted for failures too, and without a path: the handler takes everything queued so
            // far, so a later message may find the queue already empty.
            target->PostMessage(WM_STORYBOARD_THUMBNAIL_READY, 0, 0);
        });
    Bind(wxEVT_SIZE, &CDlgEditor::OnSize, this);
    Bind(wxEVT_PAINT, &CDlgEditor::OnPaint, this);
    Bind(wxEVT_VI_MESSAGE, &CDlgEditor::OnViMessage, this);
    Bind(wxEVT_MENU, &CDlgEditor::OnMenu, this);
    Bind(wxEVT_UPDATE_UI, &CDlgEditor::OnUpdateUI, this);
    Bind(wxEVT_MOTION, &CDlgEditor::OnMouseMove, this);
    Bind(wxEVT_LEFT_UP, &CDlgEditor::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDlgEditor::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &CDlgEditor::OnTimer, this, kAutoScrollTimer);
    m_list->Bind(wxEVT_LIST_BEGIN_DRAG, &CDlgEditor::OnBeginDrag, this);
    // Which item changed does not matter here, since OnSelectionChanged reads the whole selection
    // again.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSelectedPhoto(); });
    // A double click on a card comes as an activation; on empty space it comes here.
    m_list->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
        // Lets the list's own double click handling run as well; without it this handler would
        // swallow the event for cards too.
        event.Skip();
        if (m_list->HitTest(event.GetPosition()) >= 0)
            return;
        if (m_list->GetItemCount() == 0)
            OnAddPhotos();
        else
            EditSelectedPhoto();
    });
    m_list->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        // The Delete key of the numeric keypad arrives under its own key code.
        if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) {
            RemoveSelectedPhotos();
            UpdateStatusText();
        }
    });
    m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& event) {
        // The effect labels are set after TranslateMenu so that the numbered texts have the last
        // word.
        EnsureMenus();
        TranslateMenu(m_contextMenu);
        SetTransitionMenuTexts();
        // The event's point is in the list's coordinates while PopupMenu expects the page's, so it
        // is converted by way of the screen.
        PopupMenu(m_contextMenu, ScreenToClient(m_list->ClientToScreen(event.GetPoint())));
    });

    TranslateDialog(this, kDialogId);
    CWindowLayoutHost::LayoutPage(m_layout, this);
    // Needs the list, the link bar and the loader to exist already: the reload ends in
    // OnSelectionChanged, which updates the bar, and the cards it adds request thumbnails once
    // painted.
    ReloadPhotoList();
    UpdateLinkBar();
    m_lastFolder = GetAppData()->GetLastFolder();
}

CDlgEditor::~CDlgEditor()
{
    // The tick handler uses the drag helper and the list, so no tick may come while they are being
    // torn down.
    m_scrollTimer.Stop();
    m_loader.reset(); // the loader's last call may still post; the target is detached after it
    m_target->Detach();
    // wxWidgets does not allow a window to be destroyed while it still holds the mouse.
    if (HasCapture())
        ReleaseMouse();
}

// Builds the menu on the first call. The page keeps ownership, so the pointer must not outlive it
// or be deleted by the caller.
wxMenu* CDlgEditor::GetContextMenu()
{
    EnsureMenus();
    return m_contextMenu;
}

COwnerDrawMenu* CDlgEditor::GetTransitionMenu()
{
    EnsureMenus();
    return m_transitionMenu;
}

// The menu is made when it is first needed: looking up its icons in the desktop's theme costs
// the first window several milliseconds.
void CDlgEditor::EnsureMenus()
{
    // The pointer doubles as the sign that both menus were built, since they are made together
    // below.
    if (m_contextMenu)
        return;
    m_menuBar = std::make_unique<wxMenu>();
    m_contextMenu = new COwnerDrawMenu;
    // The desktop's own icons stand beside the commands.
    auto add = [this](int commandId, const char* text, const wxArtID& icon) {
        m_contextMenu->AppendItem(COwnerDrawMenu::MF_STRING, commandId, text,
                                  wxArtProvider::GetBitmapBundle(icon, wxART_MENU));
    };
    add(shellid::kAddPhotos, "Add Photos...", wxART_PLUS);
    add(shellid::kRemoveSelectedPhotos, "Remove Selected Photos", wxART_DELETE);
    m_contextMenu->AppendItem(COwnerDrawMenu::MF_SEPARATOR, 0, "");
    add(shellid::kRotateClockwise, "Rotate 90 Degrees Clockwise", wxART_REDO);
    add(shellid::kRotateCounterclockwise, "Rotate 90 Degree Counterclockwise", wxART_UNDO);
    // Two separators in a row on purpose: the transition submenu is inserted between them further
    // down.
    m_contextMenu->AppendItem(COwnerDrawMenu::MF_SEPARATOR, 0, "");
    m_contextMenu->AppendItem(COwnerDrawMenu::MF_SEPARATOR, 0, "");
    add(shellid::kEditPhotos, "View Image Options...", wxART_FIND);

    m_transitionMenu = new COwnerDrawMenu;
    // An effect's command is kFirstTransitionCommand plus its number, which OnTransitionCommand
    // subtracts again.
    for (int effect = 0; effect < kTransitionEffectCount; ++effect)
        m_transitionMenu->AppendItem(COwnerDrawMenu::MF_STRING, kFirstTransitionCommand + effect,
                                     TransitionMenuText(effect));
    // Position 6 counts from 0: two commands, a separator, two rotations and a separator take 0 to
    // 5, so the submenu lands between the two separators. Adding or removing an entry above means
    // changing this number.
    m_transitionItem = m_contextMenu->Insert(6, wxID_ANY, Wx(LoadLangString(kTransitionMenuString)), m_transitionMenu);
    SetTransitionMenuTexts();
    // The bar only owns the menu so it is freed with the page.
    m_menuBar->AppendSubMenu(m_contextMenu, "Storyboard");
}

void CDlgEditor::SetTransitionMenuTexts()
{
    if (!m_transitionMenu)
        return; // made with the current texts when first needed
    if (m_transitionItem)
        m_transitionItem->SetItemLabel(Wx(LoadLangString(kTransitionMenuString)));
    for (int effect = 0; effect < kTransitionEffectCount; ++effect) {
        // The menu gives its entries wx ids of their own, so the command has to be mapped before
        // FindItem can find it.
        const int wxId = m_transitionMenu->WxIdOf(kFirstTransitionCommand + effect);
        if (wxMenuItem* item = m_transitionMenu->FindItem(wxId))
            item->SetItemLabel(Wx(TransitionMenuText(effect)));
    }
}

// Looks up the project's record at the index and returns it only if the list item holds the same
// address, otherwise null. The stored address is compared but not followed, because its record may
// have been freed since the last reload.
_PHOTO_LIST_NODE* CDlgEditor::RecordAt(int index) const
{
    CImageObj* photos = GetAppData()->GetImageObj();
    _PHOTO_LIST_NODE* node = nullptr;
    if (!photos || photos->GetNodeData(index, node) < 0)
        return nullptr;
    // Item data is the record; a project changed under the list shows nothing until reloaded.
    return reinterpret_cast<_PHOTO_LIST_NODE*>(m_list->GetItemData(index)) == node ? node : nullptr;
}

// Makes the same check as RecordAt but fetches the project's records once for the whole selection.
// Items that no longer match are left out, so the result can be shorter than the selection and can
// be empty while cards are selected.
std::vector<_PHOTO_LIST_NODE*> CDlgEditor::SelectedRecords() const
{
    std::vector<_PHOTO_LIST_NODE*> records;
    CImageObj* photos = GetAppData()->GetImageObj();
    if (!photos)
        return records;
    const std::vector<_PHOTO_LIST_NODE*> all = PhotoRecords(*photos);
    for (int index : m_list->GetSelectedItems())
        if (index < static_cast<int>(all.size()) &&
            reinterpret_cast<_PHOTO_LIST_NODE*>(m_list->GetItemData(index)) == all[index])
            records.push_back(all[index]);
    return records;
}

// Rebuilds the cards from the project in its order; without a project the list ends up empty. The
// selection is lost, so callers that want one, such as MoveSelectedPhotos, select again
// afterwards.
void CDlgEditor::ReloadPhotoList()
{
    // Freezing keeps the list from repainting for every card appended.
    m_list->Freeze();
    m_list->DeleteAllItems();
    if (CImageObj* photos = GetAppData()->GetImageObj())
        for (_PHOTO_LIST_NODE* record : PhotoRecords(*photos))
            m_list->AppendItem(PhotoDisplayName(record->path), -1, reinterpret_cast<std::uintptr_t>(record));
    m_list->Thaw();
    m_list->Refresh();
    OnSelectionChanged();
}

// The drop highlight is tested first and so wins over the selection: a selected card under a
// dragged transition gets frame 4, not 1 or 2.
int CDlgEditor::FrameOf(int index) const
{
    if (index == m_list->GetDropHighlight())
        return m_transitionDrag ? 4 : 3;
    if (m_list->IsSelected(index))
        return m_list->m_pictureHit ? 2 : 1;
    return 0;
}

// Draws a whole card, background included, because it serves both the list and the drag picture.
// The name comes from the list item, so a card whose record no longer matches still shows its name
// on an empty frame.
void CDlgEditor::RenderItemImage(wxDC& dc, int index, const wxRect& rect, int frame)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(rect.x, rect.y, kCellWidth, kCardHeight);
    // A bitmap that did not load, or a number without one, leaves the card without a frame but
    // still draws the rest.
    if (frame >= 0 && frame < static_cast<int>(m_frames.size()) && m_frames[frame].IsOk())
        dc.DrawBitmap(m_frames[frame], rect.x, rect.y, true);
    const wxRect card(rect.x, rect.y, kCellWidth, kCellHeight);
    if (_PHOTO_LIST_NODE* photo = RecordAt(index)) {
        DrawThumbnail(dc, *photo, card);
        DrawTransitionIcon(dc, *photo, card);
        DrawDurations(dc, *photo, card);
    }
    const wxRect name = Offset(kNameBox, rect.GetTopLeft());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(name);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(*wxBLACK);
    // kNameBox is 223 pixels wide with both edges counted, so the name is cut to 219 and, being
    // centred, keeps about two pixels free on either side.
    dc.DrawLabel(wxControl::Ellipsize(Wx(m_list->GetItemText(index)), dc, wxELLIPSIZE_END, name.width - 4), name,
                 wxALIGN_CENTER);
}

// Turns the worker's pixels into images on the page's thread. TakeAll empties the queue even when
// there is no cache, so the pixels do not pile up.
void CDlgEditor::CacheHandedOverThumbnails()
{
    CImageCache* cache = GetThumbnailCache();
    for (auto& [path, pixels] : m_handOver->TakeAll()) {
        if (!cache)
            continue;
        // The last argument leaves the new image uncleared, since the copy fills it. That relies
        // on rgb holding exactly three bytes for each pixel.
        auto image = std::make_shared<wxImage>(pixels.width, pixels.height, false);
        std::copy(pixels.rgb.begin(), pixels.rgb.end(), image->GetData());
        if (!pixels.alpha.empty()) {
            // GetAlpha returns null until InitAlpha has made the channel, so the order matters;
            // alpha holds one byte for each pixel.
            image->InitAlpha();
            std::copy(pixels.alpha.begin(), pixels.alpha.end(), image->GetAlpha());
        }
        cache->Insert(path, image, 0, 0);
    }
}

// Draws what the cache has. On a miss it only asks the loader and leaves the box as the frame
// painted it; the loader's message repaints the list later.
void CDlgEditor::DrawThumbnail(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card)
{
    CImageCache* cache = GetThumbnailCache();
    if (!cache)
        return;
    std::shared_ptr<wxImage> cached = cache->Lookup(photo.path, 0, 0);
    if (!cached) {
        // Without this test a broken file would loop: its failure posts a message, the message
        // repaints the list, and the repaint would request the file again.
        if (!m_undecodable->Contains(photo.path))
            m_loader->Request(photo.path);
        return;
    }
    if (!cached->IsOk())
        return;
    wxImage image;
    // The cache holds the photo unturned, so rotating needs no new decoding. An angle other than
    // these four draws no picture.
    switch (photo.rotate_angle) {
    case 0: image = cached->Copy(); break;
    case 90: image = cached->Rotate90(true); break;
    case 180: image = cached->Rotate180(); break;
    case 270: image = cached->Rotate90(false); break;
    default: return;
    }
    // Fitting comes after turning because the sides swap: a cached 160 by 120 picture turned by 90
    // degrees is 120 by 160, too tall for the 120 pixel high box.
    const ThumbnailPlacement place =
        FitThumbnail(image.GetWidth(), image.GetHeight(), kThumbnailBox.width, kThumbnailBox.height);
    // An extremely narrow picture can come out with a side of 0, which can be neither scaled nor
    // drawn.
    if (place.width <= 0 || place.height <= 0)
        return;
    if (place.width != image.GetWidth() || place.height != image.GetHeight())
        image.Rescale(place.width, place.height, wxIMAGE_QUALITY_BILINEAR);
    dc.DrawBitmap(wxBitmap(image), card.x + kThumbnailBox.x + place.x, card.y + kThumbnailBox.y + place.y, true);
}

// Unlike thumbnails, icons are read here while painting, on first use, and kept in a cache of
// their own. The files count from 1, so effect 0 uses 1.png.
void CDlgEditor::DrawTransitionIcon(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card)
{
    CImageCache* cache = GetTransitionIconCache();
    // An effect number outside the known range draws no icon instead of looking for a file that
    // has no meaning.
    if (!cache || photo.transition_effect < 0 || photo.transition_effect >= kTransitionEffectCount)
        return;
    const std::string path =
        GetDataFolder() + "transition_effect/" + std::to_string(photo.transition_effect + 1) + ".png";
    std::shared_ptr<wxImage> icon = cache->Lookup(path, 0, 0);
    if (!icon) {
        auto loaded = std::make_shared<wxImage>();
        // Keeps wxWidgets from reporting an unreadable picture to the user in the middle of a
        // paint.
        wxLogNull quiet;
        if (!FileExists(path) || !loaded->LoadFile(Wx(path), wxBITMAP_TYPE_PNG) || !loaded->IsOk())
            return;
        const ThumbnailPlacement place = FitThumbnail(loaded->GetWidth(), loaded->GetHeight(), kIconSize, kIconSize);
        if (place.width > 0 && (place.width != loaded->GetWidth() || place.height != loaded->GetHeight()))
            loaded->Rescale(place.width, place.height, wxIMAGE_QUALITY_HIGH);
        cache->Insert(path, loaded, 0, 0);
        icon = loaded;
    }
    if (!icon->IsOk())
        return;
    dc.DrawBitmap(wxBitmap(icon->Scale(kIconBox.width, kIconBox.height, wxIMAGE_QUALITY_BILINEAR)), card.x + kIconBox.x,
                  card.y + kIconBox.y, true);
}

// The figures come from GetEffectiveDurations and not straight from the record. Seconds are
// written with a double quote, so 3 seconds reads 3".
void CDlgEditor::DrawDurations(wxDC& dc, const _PHOTO_LIST_NODE& photo, const wxRect& card)
{
    int transitionSeconds = 0, showSeconds = 0;
    GetAppData()->GetEffectiveDurations(photo, transitionSeconds, showSeconds);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Smaller());
    dc.SetTextForeground(*wxBLACK);
    const wxString transition = wxString::Format("%d\"", transitionSeconds);
    const wxRect transitionBox = Offset(kTransitionSecondsBox, card.GetTopLeft());
    dc.DrawLabel(wxControl::Ellipsize(transition, dc, wxELLIPSIZE_END, transitionBox.width), transitionBox,
                 wxALIGN_CENTER);
    const wxRect showBox = Offset(kShowSecondsBox, card.GetTopLeft());
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Only the show time gets a light grey ground, which covers the frame's art in its box; the
    // transition time is written directly on the frame.
    dc.SetBrush(wxBrush(wxColour(240, 240, 240)));
    dc.DrawRectangle(showBox);
    const wxString show = wxString::Format("%d\"", showSeconds);
    dc.DrawLabel(wxControl::Ellipsize(show, dc, wxELLIPSIZE_END, showBox.width), showBox, wxALIGN_CENTER);
}

// Adds one photo for which no EXIF block was read ahead, which is what the null pointer says.
int CDlgEditor::AddPhotoFile(const std::string& path)
{
    BusyCursor busy;
    return AddPhotoFile(path, nullptr);
}

// The exif argument has three states: null means nothing was read ahead, a pointer to an empty
// optional means it was read and nothing was found, and otherwise it holds the record. Returns the
// new card's index, or -1 when the photo was not added.
int CDlgEditor::AddPhotoFile(const std::string& path, const std::optional<ExifInfoRecord>* exif)
{
    CAppData* data = GetAppData();
    // A path on a share is not tested for existence, as it may be reachable only through the
    // importer. AcceptPhotoPath comes last because it notes refusals, so a missing local file is
    // not reported as badly named.
    if (!data->GetImageObj() || (!IsNetworkPath(path) && !FileExists(path)) || !AcceptPhotoPath(path))
        return -1;
    // Import gives the file to use from here on, which for a share is its local copy. An empty
    // result means that there is none.
    const std::string file = m_importer.Import(path);
    if (file.empty() || !FileExists(file))
        return -1;
    PhotoNodePtr node = exif ? data->CreatePhotoNode(file, *exif ? &**exif : nullptr) : data->CreatePhotoNode(file);
    // The address is taken before the node moves into the project, as node is empty afterwards;
    // the card needs it as item data.
    _PHOTO_LIST_NODE* record = node.get();
    const int index = m_list->AppendItem(PhotoDisplayName(file), -1, reinterpret_cast<std::uintptr_t>(record));
    data->AddPhoto(std::move(node));
    // The album title and the last folder follow where the photo came from, not its copy.
    OnPhotosAdded(path);
    UpdateStatusText();
    return index;
}

// Adds the files one after another and returns the index of the last card added, or -1 if there
// was none. A cancel keeps the photos added so far.
int CDlgEditor::AddPhotoSeries(const std::vector<std::string>& files)
{
    int result = -1;
    // Events handled during the wait can start another add inside this one. Only the outermost add
    // clears the flag and reloads the pages.
    const bool outer = !m_addingFolder;
    m_addingFolder = true;
    // Photos straight from a camera are read from disk while the storyboard fills: their EXIF
    // blocks on a worker. Photos of a share are copied first, then read as they are added.
    std::vector<std::string> local(files.size());
    // Network files leave an empty string in their place, so that index i means the same photo in
    // files, local and exif.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!IsNetworkPath(files[i]))
            local[i] = files[i];
    ExifPrefetch exif(local);
    CPhotoAddProgress progress(this, files.size());
    for (std::size_t i = 0; i < files.size() && !progress.IsCancelled(); ++i) {
        // Waits until the worker has read this photo's block or Wait gives up; the test that
        // follows tells a cancel from a finished read.
        while (!exif.IsRead(i) && progress.Wait()) {}
        if (progress.IsCancelled())
            break;
        const std::optional<ExifInfoRecord> record = local[i].empty() ? std::nullopt : exif.Get(i);
        if (const int added = AddPhotoFile(files[i], local[i].empty() ? nullptr : &record); added >= 0)
            result = added;
        progress.Advance(i + 1);
    }
    if (outer) {
        m_addingFolder = false;
        ReloadPagesAfterAdding();
    }
    return result;
}

void CDlgEditor::AddPhotoFiles(const std::vector<std::string>& files)
{
    AddPhotoSeries(files);
    // The last file chosen decides the title and the last folder even if it was not itself added.
    if (!files.empty())
        OnPhotosAdded(files.back());
    ReportRefusedPhotos();
}

// Refusing has a side effect: the path is kept for ReportRefusedPhotos, which every add calls once
// at its end instead of showing a message per file.
bool CDlgEditor::AcceptPhotoPath(const std::string& path)
{
    if (IsValidUtf8(path))
        return true;
    m_refusedPhotos.push_back(path);
    return false;
}

std::vector<std::string> CDlgEditor::FolderPhotos(const std::string& folder)
{
    return IsNetworkPath(folder) ? m_importer.ListFolderPhotos(folder) : ListFolderImages(folder);
}

void CDlgEditor::ReportRefusedPhotos()
{
    const std::vector<std::string> notCopied = m_importer.TakeFailures();
    if (!notCopied.empty()) {
        std::string text = TranslateWord("These photos could not be copied from the network, so they were not added:");
        // These texts can hold bytes that are not UTF-8, so they are cleaned up before they are
        // shown.
        for (const std::string& failure : notCopied)
            text += "\n" + SanitizeUtf8(failure, true);
        GetUIServices().MessageBox(text, TranslateWord("Error"), UIServices::OK | UIServices::ICONWARNING);
    }
    if (m_refusedPhotos.empty())
        return;
    std::string text = TranslateWord("These files were not added: their names are not UTF-8 text, so the project "
                                     "file could not keep them. Rename them to add them.");
    for (const std::string& path : m_refusedPhotos)
        text += "\n" + SanitizeUtf8(path, true);
    // Cleared before the message box opens, because the box handles events: an add started
    // meanwhile collects a fresh list instead of one that repeats these names.
    m_refusedPhotos.clear();
    GetUIServices().MessageBox(text, TranslateWord("Invalid File"), UIServices::OK | UIServices::ICONWARNING);
}

void CDlgEditor::OnAddPhotos()
{
    PhotoFileChooser chooser = FileChooser() ? FileChooser() : ShowPhotoFileDialog;
    AddPhotoFiles(chooser(this, GetDialogStartFolder(DialogFolderKind::Photos)));
}

void CDlgEditor::OnAddBlankImage()
{
    PhotoFileChooser chooser = FileChooser() ? FileChooser() : ShowPhotoFileDialog;
    AddPhotoFiles(chooser(this, GetDataFolder() + "blank_images"));
}

int CDlgEditor::AddPhotosFromFolder(const std::string& folder)
{
    std::vector<std::string> files;
    {
        // The block ends the busy cursor once the folder is listed, before the progress and any
        // message appear.
        BusyCursor busy;
        files = FolderPhotos(folder);
    }
    const int result = AddPhotoSeries(files);
    ReportRefusedPhotos();
    return result;
}

void CDlgEditor::AddExplorerFolder()
{
    const std::string folder = GetExplorerFolder();
    if (!folder.empty())
        AddPhotosFromFolder(folder);
}

// A selection in the explorer takes precedence; the file dialog opens only when nothing is
// selected there.
void CDlgEditor::AddPhotos()
{
    if (!GetExplorerSelection().empty())
        AddExplorerSelection();
    else
        OnAddPhotos();
}

// Keeps the explorer's order: for a.jpg, b.jpg, a folder and c.jpg it adds the first two as one
// series, asks about the folder, then adds c.jpg as a second series.
void CDlgEditor::AddExplorerSelection()
{
    int last = -1;
    // Files come in runs between the folders, each run added as one series.
    std::vector<std::string> run;
    auto addRun = [this, &run, &last] {
        if (const int added = AddPhotoSeries(run); added >= 0)
            last = added;
        run.clear();
    };
    for (const ExplorerItemData& entry : GetExplorerSelection()) {
        if (entry.kind == ExplorerItemData::kImageFile) {
            run.push_back(entry.path);
        } else if (entry.kind == ExplorerItemData::kFolder) {
            // The photos before the folder are added before the question is asked, so the folder's
            // photos come after them.
            addRun();
            const std::string question = FormatLangString(kAddFolderQuestion, entry.path.c_str());
            if (GetUIServices().MessageBox(question, "Question?", UIServices::YESNO | UIServices::ICONQUESTION) ==
                UIServices::IDYES) {
                const int added = AddPhotosFromFolder(entry.path);
                // A folder that added nothing gives -1 and must not overwrite the index of an
                // earlier photo, which is scrolled into view at the end.
                if (added >= 0)
                    last = added;
            }
        }
    }
    addRun();
    if (last >= 0)
        m_list->EnsureVisible(last);
    ReportRefusedPhotos();
}

// Files that are not storyboard images are left out without a message; the report at the end
// covers only unusable names and failed copies.
void CDlgEditor::OnDropFiles(const std::vector<std::string>& files)
{
    std::vector<std::string> photos;
    for (const std::string& file : files)
        if (IsStoryboardImageFile(file))
            photos.push_back(file);
    AddPhotoSeries(photos);
    ReportRefusedPhotos();
}

// Updates the title and last folder from the photo's source, then marks the other pages for a
// reload. During a series the reload waits for the end, so a hundred photos cause one reload
// instead of a hundred.
void CDlgEditor::OnPhotosAdded(const std::string& path)
{
    CAppData* data = GetAppData();
    const std::string title = AlbumTitleAfterAdding(path, data->GetTitle());
    if (title != data->GetTitle())
        data->SetTitle(title);
    const std::string folder = PhotoFolderOf(path);
    if (!folder.empty()) {
        m_lastFolder = folder;
        data->SetLastFolder(folder);
    }
    m_pagesToReload = true;
    if (!m_addingFolder)
        ReloadPagesAfterAdding();
}

void CDlgEditor::ReloadPagesAfterAdding()
{
    if (!m_pagesToReload)
        return;
    // Reset before sending, because the pages handle the message during the call; photos added
    // from there would set the mark again and it must survive.
    m_pagesToReload = false;
    // The album title and last folder may have changed: the publish page reloads its output
    // names and the theme options their values, as after a project load.
    SendToPage("CDlgPublish", WM_PROJECT_LOADED);
    SendToPage("CDialogThemeOption", WM_PROJECT_LOADED);
}

// The page handles the event before this returns, unlike a posted message. A name with no window
// behind it is passed over.
void CDlgEditor::SendToPage(const char* name, unsigned message)
{
    if (wxWindow* page = LookupUIWindow(name)) {
        ViMessageEvent event(message, 0, 0);
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
    }
}

// Replaces the selection and stops at the end of the list: first 3 and count 4 in a list of five
// select cards 3 and 4. The first card gets the focus and is scrolled into view.
void CDlgEditor::SelectRange(int first, int count)
{
    m_list->ClearSelection();
    for (int i = first; i < first + count && i < m_list->GetItemCount(); ++i)
        m_list->SelectItem(i, true);
    if (first >= 0 && first < m_list->GetItemCount()) {
        m_list->SetFocusedItem(first);
        m_list->EnsureVisible(first);
    }
}

// Inserts photos dragged from the explorer at the card under the pointer. Unlike AddPhotoSeries it
// first collects all records and then inserts them together, so the list changes once, by a
// reload.
void CDlgEditor::DropExplorerFiles(const wxPoint& screenPoint)
{
    CAppData* data = GetAppData();
    CImageObj* photos = data->GetImageObj();
    if (!photos)
        return;
    const int hit = m_list->HitTest(m_list->ScreenToClient(screenPoint));
    // The dropped photos in order; a folder's photos leave the album title and last folder alone.
    std::vector<std::string> paths;
    // Runs parallel to paths: true for a photo dragged by itself, false for one that came from a
    // folder.
    std::vector<bool> single;
    {
        BusyCursor busy;
        for (const ExplorerItemData& entry : GetExplorerSelection()) {
            if (entry.kind == ExplorerItemData::kImageFile) {
                paths.push_back(entry.path);
                single.push_back(true);
            } else if (entry.kind == ExplorerItemData::kFolder) {
                for (std::string& file : FolderPhotos(entry.path)) {
                    paths.push_back(std::move(file));
                    single.push_back(false);
                }
            }
        }
    }
    // Local photos' EXIF blocks are read on a worker, as when a folder is added; photos of a
    // share are read from their copies.
    std::vector<std::string> local(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!IsNetworkPath(paths[i]))
            local[i] = paths[i];
    ExifPrefetch exif(local);
    std::vector<PhotoNodePtr> nodes;
    const bool outer = !m_addingFolder;
    m_addingFolder = true;
    {
        // Cancel inserts the photos read so far, as an add from a folder keeps those added so far.
        CPhotoAddProgress progress(this, paths.size());
        for (std::size_t i = 0; i < paths.size() && !progress.IsCancelled(); ++i) {
            while (!exif.IsRead(i) && progress.Wait()) {}
            if (progress.IsCancelled())
                break;
            const std::optional<ExifInfoRecord> record = local[i].empty() ? std::nullopt : exif.Get(i);
            progress.Advance(i);
            // Photos of shares nobody mounted join as their copies; one that cannot be copied is left out.
            if (!AcceptPhotoPath(paths[i]))
                continue;
            const std::string file = m_importer.Import(paths[i]);
            if (file.empty())
                continue;
            nodes.push_back(local[i].empty() ? data->CreatePhotoNode(file)
                                             : data->CreatePhotoNode(file, record ? &*record : nullptr));
            if (single[i])
                OnPhotosAdded(paths[i]);
        }
    }
    if (outer) {
        m_addingFolder = false;
        ReloadPagesAfterAdding();
    }
    ReportRefusedPhotos();
    // Counted before the records move into the project, since nodes can no longer be relied on
    // afterwards.
    const int count = static_cast<int>(nodes.size());
    const int oldCount = m_list->GetItemCount();
    const int first = InsertPhotos(*photos, std::move(nodes), hit);
    ReloadPhotoList();
    // A drop on empty space has a negative hit and puts the photos at the end, so they start at
    // the old count: three photos dropped after ten cards select 10 to 12.
    if (first >= 0)
        SelectRange(hit < 0 ? oldCount : first, count);
    m_list->SetDropHighlight(-1);
    m_list->Update();
    UpdateLinkBar();
}

void CDlgEditor::DropTransition(const wxPoint& screenPoint)
{
    DropTransitionAt(screenPoint);
}

// Gives the card under the pointer the effect selected in the transition list, whose item index is
// the effect number. Returns the card's index, or -1 when there was no card, no valid effect or no
// matching record.
int CDlgEditor::DropTransitionAt(const wxPoint& screenPoint)
{
    // Reset on every way out, so a later drag of files highlights cards with frame 3 again.
    m_transitionDrag = false;
    const int hit = m_list->HitTest(m_list->ScreenToClient(screenPoint));
    if (hit < 0) {
        m_list->SetDropHighlight(-1);
        return -1;
    }
    // The cast gives null both for a list that is not there and for a window of another type;
    // either counts as no effect chosen.
    auto* transitions = dynamic_cast<CCardGridCtrl*>(LookupUIWindow("CTransitionListCtrl"));
    const std::vector<int> chosen = transitions ? transitions->GetSelectedItems() : std::vector<int>();
    _PHOTO_LIST_NODE* photo = RecordAt(hit);
    m_list->SetDropHighlight(-1);
    if (chosen.empty() || !photo || chosen.front() >= kTransitionEffectCount) {
        m_list->Refresh();
        return -1;
    }
    SetPhotoEffect(*photo, chosen.front());
    m_list->SelectItem(hit, true);
    m_list->RefreshItem(hit);
    return hit;
}

void CDlgEditor::HighlightDropTarget(const wxPoint& screenPoint)
{
    const int hit = m_list->HitTest(m_list->ScreenToClient(screenPoint));
    // Left over from an earlier click, this could make the card selected after the drop use frame
    // 2.
    m_list->m_pictureHit = false;
    if (m_list->GetSelectedCount() > 0)
        m_list->ClearSelection();
    m_list->SetDropHighlight(hit);
    m_list->Refresh();
    // Paints at once, so the highlight keeps up with the pointer.
    m_list->Update();
}

void CDlgEditor::MoveSelectedPhotos(int target)
{
    CImageObj* photos = GetAppData()->GetImageObj();
    // Selected indexes are used as positions in the project, so nothing moves unless both have the
    // same number of photos.
    if (!photos || static_cast<int>(photos->GetProjectPtrList().size()) != m_list->GetItemCount())
        return;
    const std::vector<int> moved = MovePhotos(*photos, m_list->GetSelectedItems(), target);
    if (moved.empty())
        return;
    ReloadPhotoList();
    // The moved photos end up next to each other, so their first new position and their number
    // describe the new selection.
    SelectRange(moved.front(), static_cast<int>(moved.size()));
    UpdateLinkBar();
}

// Returns 1 when at least one record was changed and -1 when the selection gave none. The records
// stay where they are, so a repaint is enough and no reload is needed.
int CDlgEditor::ApplyTransitionToSelected(int effect, int transitionSeconds, int showSeconds)
{
    const std::vector<_PHOTO_LIST_NODE*> records = SelectedRecords();
    if (records.empty())
        return -1;
    for (_PHOTO_LIST_NODE* record : records)
        SetPhotoTransition(*record, effect, transitionSeconds, showSeconds);
    m_list->Refresh();
    return 1;
}

void CDlgEditor::ApplyTransitionToAll(int effect, int transitionSeconds, int showSeconds)
{
    if (CImageObj* photos = GetAppData()->GetImageObj())
        for (_PHOTO_LIST_NODE* record : PhotoRecords(*photos))
            SetPhotoTransition(*record, effect, transitionSeconds, showSeconds);
    m_list->Refresh();
}

void CDlgEditor::ApplyLinkToSelected(const std::string& link)
{
    for (_PHOTO_LIST_NODE* record : SelectedRecords())
        SetPhotoLink(*record, link);
    m_list->Refresh();
}

void CDlgEditor::ApplyLinkToAll(const std::string& link)
{
    if (CImageObj* photos = GetAppData()->GetImageObj())
        for (_PHOTO_LIST_NODE* record : PhotoRecords(*photos))
            SetPhotoLink(*record, link);
    m_list->Refresh();
}

void CDlgEditor::RemoveSelectedPhotos()
{
    CAppData* data = GetAppData();
    std::vector<int> selected = m_list->GetSelectedItems();
    // Highest index first, because each removal shifts the cards behind it: with 2 and 5 selected,
    // removing 2 first would turn the old 5 into 4.
    std::sort(selected.rbegin(), selected.rend());
    for (int index : selected) {
        // The record comes back from the list and is freed here.
        PhotoNodePtr removed = data->RemovePhotoAt(index);
        // The card goes in the same pass as its record, so the indexes of list and project agree
        // again before the next one. The record is freed only at the end of the pass, after its
        // card is gone.
        m_list->DeleteItem(index);
    }
    if (!selected.empty())
        OnSelectionChanged();
}

void CDlgEditor::RotateSelectedClockwise()
{
    const std::vector<_PHOTO_LIST_NODE*> records = SelectedRecords();
    for (_PHOTO_LIST_NODE* record : records) {
        RotatePhotoClockwise(*record);
    }
    // The value -1 stands for all cards; RedrawChanged then repaints those whose record asks for
    // it. Posting lets the current event finish first.
    if (!records.empty())
        m_target->PostMessage(WM_REDRAW_CHANGED_PHOTOS, static_cast<std::uintptr_t>(-1), 0);
}

void CDlgEditor::RotateSelectedCounterclockwise()
{
    const std::vector<_PHOTO_LIST_NODE*> records = SelectedRecords();
    for (_PHOTO_LIST_NODE* record : records) {
        RotatePhotoCounterclockwise(*record);
    }
    if (!records.empty())
        m_target->PostMessage(WM_REDRAW_CHANGED_PHOTOS, static_cast<std::uintptr_t>(-1), 0);
}

// A negative index checks every card, any other just that one. In a list of five, index 3 covers 3
// alone, and index 9 covers nothing because the upper end is held at 5.
void CDlgEditor::RedrawChanged(int index)
{
    const int count = m_list->GetItemCount();
    for (int i = index < 0 ? 0 : index; i < (index < 0 ? count : std::min(index + 1, count)); ++i) {
        _PHOTO_LIST_NODE* record = RecordAt(i);
        if (record && record->needs_redraw)
            m_list->RefreshItem(i);
    }
}

void CDlgEditor::EditSelectedPhoto()
{
    BusyCursor busy;
    const std::vector<int> selected = m_list->GetSelectedItems();
    if (selected.empty())
        return;
    // Only the first selected photo is edited. The event is queued, so the click or key that led
    // here is finished before the main window acts, and wxWidgets deletes the event afterwards.
    if (wxWindow* main = LookupUIWindow("CMarquillDialog"))
        wxQueueEvent(main, new ViMessageEvent(WM_EDIT_PHOTO, static_cast<std::uintptr_t>(selected.front()), 0));
}

void CDlgEditor::SelectAllPhotos()
{
    m_list->SelectAll();
    m_list->Refresh();
}

void CDlgEditor::OnTransitionCommand(int commandId)
{
    const int effect = (commandId - kFirstTransitionCommand) % kTransitionEffectCount;
    if (effect < 0)
        return;
    for (int index : m_list->GetSelectedItems())
        if (_PHOTO_LIST_NODE* record = RecordAt(index)) {
            SetPhotoEffect(*record, effect);
            m_list->RefreshItem(index);
        }
}

int CDlgEditor::HasPhotos() const
{
    return m_list->GetItemCount() > 0 ? 1 : 0;
}

int CDlgEditor::GetSelectedPhotoCount() const
{
    return m_list->GetSelectedCount();
}

// Has to run after every change in the number of cards: besides the status text, the thumbnail
// cache is told how many entries this pane needs.
void CDlgEditor::UpdateStatusText()
{
    // Every card's thumbnail stays cached beside the explorer's folder.
    if (CImageCache* cache = GetThumbnailCache())
        cache->SetPaneNeed("storyboard", static_cast<size_t>(m_list->GetItemCount()), kThumbnailEntryBytes);
    if (auto* main = dynamic_cast<CMarquillDialog*>(LookupUIWindow("CMarquillDialog")))
        main->SetStatusText(Format(kStatusString, m_list->GetItemCount()));
}

void CDlgEditor::UpdateLinkBar()
{
    UpdateStatusText();
    const bool selected = m_list->GetSelectedCount() > 0;
    // Commands 1 to 4 act on selected photos and follow the selection; the two adding commands, 0
    // and 5, are not touched.
    for (int command = 1; command <= 4; ++command) {
        // Only the last of the four calls asks for a repaint, so the bar is redrawn once.
        const int repaint = command == 4 ? 1 : 0;
        if (selected)
            m_linkBar->EnableButton(command, repaint);
        else
            m_linkBar->DisableButton(command, repaint);
    }
}

// Brings the properties page, the transition pane and the link bar in line with the selection. The
// properties get a photo only when exactly one is selected and null otherwise.
void CDlgEditor::OnSelectionChanged()
{
    const std::vector<_PHOTO_LIST_NODE*> selected = SelectedRecords();
    // Without one photo chosen the properties show none, as a page not made yet would.
    wxWindow* page =
        selected.size() == 1 ? LookupUIWindow("CDialogPhotoProperties") : PeekUIWindow("CDialogPhotoProperties");
    if (auto* properties = dynamic_cast<CDialogPhotoProperties*>(page))
        properties->SetPhoto(selected.size() == 1 ? selected.front() : nullptr);
    if (!selected.empty()) {
        // The transition pane is brought up before the photo's transition is shown in it. With
        // several photos selected it opens but shows none of theirs.
        if (m_list->m_pictureHit)
            ShowTransitionPane();
        if (selected.size() == 1)
            ShowPhotoTransition(*selected.front());
    }
    UpdateLinkBar();
}

// Direction 1 scrolls up and 2 scrolls down, as OnTimer reads them.
void CDlgEditor::StartAutoScroll(int direction)
{
    // A running timer keeps its direction.
    if (m_scrollTimer.IsRunning())
        return;
    m_scrollDirection = direction;
    // Twenty ticks a second at two units of 15 pixels each come to about 600 pixels a second.
    m_scrollTimer.Start(50);
}

void CDlgEditor::StopAutoScroll()
{
    m_scrollTimer.Stop();
    m_scrollDirection = 0;
}

void CDlgEditor::OnTimer(wxTimerEvent&)
{
    if (!m_dragHelper->IsDragging())
        return;
    // The drag picture is hidden while the list scrolls and repaints, as otherwise its pixels
    // would be moved along and left behind.
    m_dragHelper->ShowPicture(false);
    int x = 0, y = 0;
    m_list->GetViewStart(&x, &y);
    // The -1 leaves the horizontal position alone. Going up is held at 0 here; going down,
    // wxWidgets stops at the end of the list.
    m_list->Scroll(-1, m_scrollDirection == 1 ? std::max(0, y - 2) : y + 2);
    m_list->Update();
    m_dragHelper->ShowPicture(true);
}

// Draws the selected cards that are in view into one bitmap, keeping their distances, and returns
// in topLeft where that bitmap sits in the list. With nothing to show the bitmap is invalid.
wxBitmap CDlgEditor::MakeStoryboardDragImage(const ListDragConfig& config, wxPoint& topLeft)
{
    if (config.enabled != 1 || m_list->GetSelectedCount() == 0)
        return wxBitmap();
    const wxSize client = m_list->GetClientSize();
    std::vector<int> items;
    wxRect unionRect;
    for (int index : m_list->GetSelectedItems()) {
        wxRect r = m_list->GetItemRect(index);
        // The first card below the view ends the search, which relies on the selection coming in
        // ascending order. Cards above the view are merely skipped.
        if (r.y >= client.y)
            break;
        if (r.GetBottom() < 0)
            continue;
        r.x = std::max(r.x, 0);
        r.SetRight(std::min(r.GetRight(), client.x - 1));
        if (r.width <= 0)
            continue;
        unionRect = items.empty() ? r : unionRect.Union(r);
        items.push_back(index);
    }
    if (items.empty())
        return wxBitmap();
    wxBitmap picture(unionRect.width, unionRect.height, 24);
    {
        // The inner block matters: the bitmap must be released by the memory DC before it is
        // handed on.
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(wxColour(0, 255, 0)));
        dc.Clear();
        for (int index : items) {
            // Takes the full rectangle again and shifts it by the corner of the union: with the
            // union starting at x 4, a card at x 230 is drawn at 226. The clipper cuts off what
            // lies outside the bitmap.
            const wxRect r = m_list->GetItemRect(index);
            wxDCClipper clip(dc, wxRect(r.x - unionRect.x, r.y - unionRect.y, r.width, r.height)
                                     .Intersect(wxRect(wxPoint(0, 0), unionRect.GetSize())));
            // Frame 1 is fixed, so the dragged cards look plainly selected whatever the list shows
            // at the time.
            RenderItemImage(dc, index, wxRect(r.x - unionRect.x, r.y - unionRect.y, r.width, r.height), 1);
        }
    }
    topLeft = unionRect.GetTopLeft();
    return picture;
}

// The list is both the source and the one window passed in the last argument, so dragging cards
// rearranges the storyboard. The picture is made by a callback when the helper asks for it.
void CDlgEditor::OnBeginDrag(wxListEvent& event)
{
    ListDragConfig config;
    config.enabled = 1;
    config.list = m_list;
    config.source = m_list;
    config.sourceHighlights = 1;
    config.picture = [this](const ListDragConfig& c, wxPoint& topLeft) { return MakeStoryboardDragImage(c, topLeft); };
    config.extra = {1, 0, 0, 0};
    m_dragHelper->BeginDrag(config, event.GetPoint(), {m_list});
}

void CDlgEditor::OnMouseMove(wxMouseEvent& event)
{
    if (!m_dragHelper->IsDragging()) {
        // Also ends scrolling that is still running when the drag finished some other way.
        StopAutoScroll();
        event.Skip();
        return;
    }
    m_dragHelper->DragMove(event.ControlDown(), event.GetX(), event.GetY());
    const wxPoint inList = m_list->ScreenToClient(ClientToScreen(event.GetPosition()));
    // Above the list scrolls up, below it scrolls down, and anywhere between stops. In a list 400
    // pixels high, y -5 scrolls up and y 410 scrolls down.
    if (inList.y < 0)
        StartAutoScroll(1);
    else if (inList.y > m_list->GetClientSize().y)
        StartAutoScroll(2);
    else
        StopAutoScroll();
}

void CDlgEditor::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragHelper->IsDragging()) {
        event.Skip();
        return;
    }
    StopAutoScroll();
    wxWindow* source = nullptr;
    wxWindow* target = nullptr;
    // Drop has to be called in any case, as it ends the drag and fills in source and target; only
    // then is it known whether both are the list.
    if (m_dragHelper->Drop(event.ControlDown(), event.GetX(), event.GetY(), &source, &target) && source == m_list &&
        target == m_list) {
        const int hit = m_list->HitTest(m_list->ScreenToClient(ClientToScreen(event.GetPosition())));
        // With Ctrl held the drop changes nothing. On empty space hit is negative and is passed on
        // to MovePhotos as it is.
        if (!event.ControlDown())
            MoveSelectedPhotos(hit);
    }
}

void CDlgEditor::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends without a drop.
    StopAutoScroll();
    // Coordinates this far out lie over no window, so the drag ends without finding a target.
    if (m_dragHelper->IsDragging())
        m_dragHelper->Drop(false, -100000, -100000, nullptr, nullptr);
}

// The numbers are those the link bar sends; an unknown one is ignored.
void CDlgEditor::RunStoryboardCommand(int command)
{
    switch (command) {
    case 0: AddPhotos(); break;
    case 1:
        RemoveSelectedPhotos();
        UpdateStatusText();
        break;
    case 2: RotateSelectedCounterclockwise(); break;
    case 3: RotateSelectedClockwise(); break;
    case 4: EditSelectedPhoto(); break;
    case 5: AddExplorerFolder(); break;
    default: break;
    }
}

void CDlgEditor::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_STORYBOARD_COMMAND: RunStoryboardCommand(static_cast<int>(event.GetWParam())); return;
    case WM_REDRAW_CHANGED_PHOTOS:
        // The -1 for all cards travels as a huge unsigned number, and casting through the signed
        // type of the same width turns it back into -1.
        RedrawChanged(static_cast<int>(static_cast<std::intptr_t>(event.GetWParam())));
        return;
    case WM_FILELIST_DRAG_OVER:
        // The drag messages carry a screen point, x in wParam and y in lParam.
        HighlightDropTarget(wxPoint(static_cast<int>(event.GetWParam()), static_cast<int>(event.GetLParam())));
        return;
    case WM_TIMELINE_DRAG_OVER:
        // Set before the highlight is painted, because FrameOf picks frame 4 by it;
        // DropTransitionAt clears it.
        m_transitionDrag = true;
        HighlightDropTarget(wxPoint(static_cast<int>(event.GetWParam()), static_cast<int>(event.GetLParam())));
        return;
    case WM_PHOTO_EDITED: m_list->RefreshItem(static_cast<int>(event.GetWParam())); return;
    case WM_PROJECT_LOADED: ReloadPhotoList(); return;
    case WM_LANGUAGE_CHANGED:
        Retranslate();
        // Passed on so that other handlers of the language change still see it.
        event.Skip();
        return;
    // Caching comes before the repaint; the other way round, cards could miss their pictures and
    // request them again.
    case WM_STORYBOARD_THUMBNAIL_READY: CacheHandedOverThumbnails(); m_list->Refresh(); return;
    default: event.Skip(); return;
    }
}

void CDlgEditor::Retranslate()
{
    TranslateDialog(this, kDialogId);
    SetTransitionMenuTexts();
    GetAppData()->LoadTransitionNames();
    UpdateStatusText();
    Refresh();
}

// Returns false for a command that is not the storyboard's, which makes OnMenu pass the event on.
bool CDlgEditor::RunMenuCommand(int commandId, const wxString& argument)
{
    switch (commandId) {
    case shellid::kAddPhotos: AddPhotos(); return true;
    case shellid::kRemoveSelectedPhotos:
        RemoveSelectedPhotos();
        UpdateStatusText();
        return true;
    case shellid::kRotateClockwise: RotateSelectedClockwise(); return true;
    case shellid::kRotateCounterclockwise: RotateSelectedCounterclockwise(); return true;
    case shellid::kEditPhotos: EditSelectedPhoto(); return true;
    case shellid::kAddBlankImage: OnAddBlankImage(); return true;
    case shellid::kSelectAll: SelectAllPhotos(); return true;
    case shellid::kAddPhotosFromFolder:
        // Without a folder the command counts as handled and does nothing.
        if (!argument.empty())
            AddPhotosFromFolder(argument.utf8_string());
        return true;
    default: break;
    }
    if (commandId >= kFirstTransitionCommand && commandId <= kFirstTransitionCommand + kTransitionEffectCount) {
        OnTransitionCommand(commandId);
        return true;
    }
    return false;
}

void CDlgEditor::OnMenu(wxCommandEvent& event)
{
    // The id may belong to the submenu, the context menu or the shell. Each menu knows only its
    // own ids and gives a negative number for others; the menus may not exist yet, and then the
    // shell's mapping decides.
    int commandId = m_transitionMenu ? m_transitionMenu->GetCommandId(event.GetId()) : -1;
    if (commandId < 0 && m_contextMenu)
        commandId = m_contextMenu->GetCommandId(event.GetId());
    if (commandId < 0)
        commandId = wxids::FromWx(event.GetId());
    if (!RunMenuCommand(commandId, event.GetString()))
        event.Skip();
}

// Select all needs at least one card, while removing, rotating and editing need a selection. Other
// commands are left to whoever else handles them.
void CDlgEditor::OnUpdateUI(wxUpdateUIEvent& event)
{
    switch (wxids::FromWx(event.GetId())) {
    case shellid::kSelectAll: event.Enable(HasPhotos() != 0); return;
    case shellid::kRemoveSelectedPhotos:
    case shellid::kRotateClockwise:
    case shellid::kRotateCounterclockwise:
    case shellid::kEditPhotos: event.Enable(GetSelectedPhotoCount() > 0); return;
    default: event.Skip(); return;
    }
}

void CDlgEditor::OnSize(wxSizeEvent& event)
{
    CWindowLayoutHost::LayoutPage(m_layout, this);
    // No erasing is needed, since OnPaint fills the whole page; all of it is repainted because the
    // background is drawn to the page's size.
    Refresh(false);
    event.Skip();
}

void CDlgEditor::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    // White stays visible wherever the background skin does not paint, and everywhere if it did
    // not load.
    dc.Clear();
    const wxSize size = GetClientSize();
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 400, 120, false);
}
