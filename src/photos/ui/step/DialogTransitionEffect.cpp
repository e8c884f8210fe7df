/*
 * Offers transition effects as picture cards with two durations, plays the chosen one in a Flash
 * preview and hands it to CDlgEditor for the selected or all photos. An effect is its index
 * throughout: the card's position, its item data, the entry in m_items, the preview's variable and
 * the number given to the editor agree. In the same way a duration is the position chosen in its
 * list. A language change reloads the cards and refills the durations, because both the captions
 * and the control widths depend on the texts. The layout map asks OnLayoutMessage for the list's
 * width.
 */
#include "photos/ui/step/DialogTransitionEffect.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/DlgRandomTransitionSet.h"
#include "photos/transitions/TransitionList.h"
#include "photos/transitions/TransitionNameTable.h"
#include "platform/core/Messages.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/UIServices.h"
#include "platform/imaging/ImageObj.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"
#include "ui/shell/LangWindow.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/controls/SizerBar.h"
#include "ui/shell/SkinPainter.h"
#include "ui/controls/TransitionListCtrl.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

namespace {

// The 106 by 80 picture sits in the 110 by 84 frame with 2 pixels free on each side, the offset
// DrawItem uses.
constexpr int kFrameWidth = 110;
constexpr int kFrameHeight = 84;
constexpr int kPictureWidth = 106;
constexpr int kPictureHeight = 80;
constexpr int kThumbnailSize = 120;
constexpr int kCaptionTop = 84;
// The least height of a card: 84 for the frame and 36 for the caption. FitCaptionsToNames grows it
// from there.
constexpr int kCardHeight = 120;
constexpr int kFrameBitmapNormal = 340;
constexpr int kFrameBitmapSelected = 341;
constexpr int kBackgroundBitmap = 347;
// The background bitmap's corners: left and right widths, top and bottom heights.
constexpr int kSkinLeft = 400;
constexpr int kSkinTop = 150;
// The least the list and the preview column keep when the page is narrower than the setting.
constexpr int kListMinWidth = 140;
constexpr int kPreviewMinWidth = 300;
// Icon spacing of the list, cell to cell.
constexpr int kSpacingX = 128;
constexpr int kSpacingY = 124;

constexpr unsigned kStringDefault = 57611;
constexpr unsigned kStringOneSecond = 57612;
constexpr unsigned kStringSeconds = 57613;

// The picture reduced to the thumbnail size once, then to the card's picture size.
wxBitmap LoadPicture(const std::string& path)
{
    if (path.empty())
        return wxBitmap();
    // Keeps wxWidgets from reporting a missing or unreadable file; the caller gets an empty bitmap
    // instead.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    const int longest = std::max(image.GetWidth(), image.GetHeight());
    // A 240 by 160 picture is scaled by 0.5 to 120 by 80 here and then to 106 by 80 below. The
    // lower bound of 1 matters for very narrow pictures, whose short side could round to 0, a size
    // Rescale does not accept.
    if (longest > kThumbnailSize) {
        const double scale = double(kThumbnailSize) / longest;
        image.Rescale(std::max(1, int(image.GetWidth() * scale + 0.5)),
                      std::max(1, int(image.GetHeight() * scale + 0.5)), wxIMAGE_QUALITY_HIGH);
    }
    // The final size is fixed, so the proportions of the picture are not kept.
    image.Rescale(kPictureWidth, kPictureHeight, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

wxString Lang(unsigned id)
{
    return ToWx(LoadLangString(static_cast<int>(id)));
}

// A caption's words in lines no wider than width (a word wider than that alone on its line).
wxArrayString WrapCaption(wxDC& dc, const wxString& text, int width)
{
    // Greedy wrapping: each word joins the current line if the result still fits, otherwise it
    // starts the next. With room for "Fade in" but not "Fade in slowly", that text gives "Fade in"
    // and "slowly". Empty text gives no lines at all.
    wxArrayString lines;
    wxString line;
    wxString rest = text;
    while (!rest.empty()) {
        wxString word = rest.BeforeFirst(' ');
        rest = rest.Contains(" ") ? rest.AfterFirst(' ') : wxString();
        const wxString candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever the width; otherwise an overlong first word would
        // add an empty line before it.
        if (dc.GetTextExtent(candidate).x <= width || line.empty()) {
            line = candidate;
        } else {
            lines.Add(line);
            line = word;
        }
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

wxString FormatSeconds(int seconds)
{
    return ToWx(FormatLangString(static_cast<int>(kStringSeconds), seconds));
}

} // namespace

CDialogTransitionEffect::CDialogTransitionEffect(wxWindow* parent, int id)
    : wxPanel(), m_layout(MakePageLayoutMap(kDialogId))
{
    // wxAutoBufferedPaintDC in OnPaint needs this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, parent ? parent->GetClientSize() : wxSize(900, 300),
           wxTAB_TRAVERSAL | wxBORDER_NONE);
    SetBackgroundColour(*wxWHITE);

    new wxStaticText(this, kListLabelId, "Transition Effects:", wxPoint(10, 8), wxSize(200, 20));
    m_list = new CTransitionListCtrl(this, kListId, wxPoint(10, 28), wxSize(500, 200), wxBORDER_THEME);
    new wxStaticText(this, kTransitionLabelId, "Transition duration:");
    m_transitionCombo = new wxChoice(this, kTransitionComboId);
    new wxButton(this, kApplySelectedId, "Apply to Selected");
    new wxStaticText(this, kShowLabelId, "Show duration:");
    m_showCombo = new wxChoice(this, kShowComboId);
    new wxButton(this, kApplyAllId, "Apply to All");
    new wxButton(this, kRandomSetId, "Define Random Set");
    new wxStaticText(this, kPreviewLabelId, "Preview:", wxPoint(530, 8), wxSize(200, 20));
    m_previewFrame = new wxStaticText(this, kPreviewFrameId, wxString(), wxPoint(530, 28), wxSize(320, 240));

    // The names under which other parts of the program can find the page and its list with
    // LookupUIWindow.
    RegisterUIWindow("CDialogTransitionEffect", this);
    RegisterUIWindow("CTransitionListCtrl", m_list);

    m_splitter = new CSizerBar;
    m_splitter->Create(this, &m_layout, kSplitterId, wxRect(515, 8, 9, 200));
    m_splitter->Show();
    {
        CWindowLayoutHost host(this);
        m_layout.InitToFitSizes(host);
    }

    m_frames[0] = MakeFrame(false);
    m_frames[1] = MakeFrame(true);
    m_list->SetImages({m_frames[0], m_frames[1]});
    FitCaptionsToNames();
    m_list->SetItemPainter(
        [this](wxDC& dc, int index, const wxRect& rect, unsigned state) { return DrawItem(dc, index, rect, state); });
    LoadLangBitmap(m_background, kBackgroundBitmap);

    LoadTransitionList();
    {
        CWindowLayoutHost host(this);
        m_layout.InitToFitSizes(host);
    }

    m_menu = std::make_unique<wxMenu>();
    m_menu->Append(wxids::ToWx(kMenuApplySelected), "Apply transition effect and duration to selected images");
    m_menu->Append(wxids::ToWx(kMenuApplyAll), "Apply transition effect and duration to all images");

    // Translated before the durations are filled, because FillDurationCombos sizes the buttons and
    // labels by the texts they show then.
    TranslateDialog(this, kDialogId);
    FillDurationCombos();
    // Position 0 in both lists, the default entry.
    SetDurations(0, 0);
    // Done before the list's events are bound, so this selection cannot start a preview through
    // OnListSelected; ShowPreview at the end starts the first one.
    if (m_list->GetItemCount() > 0) {
        m_list->SelectItem(0);
        m_list->SetFocusedItem(0);
    }

    Bind(wxEVT_SIZE, &CDialogTransitionEffect::OnSize, this);
    Bind(wxEVT_PAINT, &CDialogTransitionEffect::OnPaint, this);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CDialogTransitionEffect::OnListSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDialogTransitionEffect::OnListActivated, this);
    m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CDialogTransitionEffect::OnListRightClick, this);
    Bind(wxEVT_BUTTON, &CDialogTransitionEffect::OnButton, this);
    Bind(wxEVT_MENU, &CDialogTransitionEffect::OnMenu, this);
    Bind(wxEVT_VI_MESSAGE, &CDialogTransitionEffect::OnMessage, this);
    // The preview frame gets its place first, since ShowPreview creates the player at that
    // rectangle.
    LayoutPane();
    ShowPreview(0);
}

CDialogTransitionEffect::~CDialogTransitionEffect()
{
    // The player is a child window, so wxWidgets destroys it with the panel; it is only stopped
    // here. It is null if no preview was ever shown.
    if (m_flash)
        m_flash->StopPlay();
}

std::string CDialogTransitionEffect::GetPreviewMoviePath()
{
    return GetDataFolder() + "transition/transition.swf";
}

wxBitmap CDialogTransitionEffect::MakeFrame(bool selected) const
{
    wxBitmap frame;
    if (LoadLangBitmap(frame, selected ? kFrameBitmapSelected : kFrameBitmapNormal) && frame.IsOk())
        return frame;
    // Without a shipped frame picture the frame is drawn: a thin grey edge, or the selection
    // colour two pixels wide.
    frame.Create(kFrameWidth, kFrameHeight, 32);
    wxMemoryDC dc(frame);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour edge = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : wxColour(190, 196, 206);
    // The selected frame is a solid block. It looks like an edge because DrawItem lays the picture
    // over it 2 pixels in.
    dc.SetBrush(selected ? wxBrush(edge) : *wxWHITE_BRUSH);
    dc.SetPen(wxPen(edge));
    dc.DrawRectangle(0, 0, kFrameWidth, kFrameHeight);
    // The bitmap has to be released from the DC before it is handed out and drawn elsewhere.
    dc.SelectObject(wxNullBitmap);
    return frame;
}

// Loads a card's picture when it is first asked for, which DrawItem does on painting, so filling
// the list reads no picture files. An entry out of range gives an empty bitmap. The reference
// points into m_items and is good only until LoadTransitionList clears it.
const wxBitmap& CDialogTransitionEffect::GetPicture(size_t entry)
{
    static const wxBitmap none;
    if (entry >= m_items.size())
        return none;
    TransitionListItem& item = m_items[entry];
    if (!item.pictureRead) {
        // Set before loading and whatever the outcome, so a file that cannot be read is not tried
        // again at every repaint.
        item.pictureRead = true;
        item.picture = LoadPicture(item.picturePath);
    }
    return item.picture;
}

bool CDialogTransitionEffect::DrawItem(wxDC& dc, int index, const wxRect& rect, unsigned state)
{
    // A card that is a drop target looks the same as a selected one.
    const bool selected = state & (CCardGridCtrl::STATE_SELECTED | CCardGridCtrl::STATE_DROPHILITED);
    dc.SetBrush(wxBrush(m_list->GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    const wxBitmap& frame = m_frames[selected ? 1 : 0];
    if (frame.IsOk())
        dc.DrawBitmap(frame, rect.GetTopLeft(), true);
    // The item data is the index into m_items that LoadTransitionList stored with the card.
    const size_t entry = m_list->GetItemData(index);
    if (entry < m_items.size() && GetPicture(entry).IsOk()) {
        const wxBitmap& picture = m_items[entry].picture;
        if (picture.GetWidth() == kPictureWidth && picture.GetHeight() == kPictureHeight) {
            dc.DrawBitmap(picture, rect.x + 2, rect.y + 2, false);
        } else {
            wxImage scaled = picture.ConvertToImage();
            scaled.Rescale(kPictureWidth, kPictureHeight, wxIMAGE_QUALITY_HIGH);
            dc.DrawBitmap(wxBitmap(scaled), rect.x + 2, rect.y + 2, false);
        }
    }
    dc.SetFont(m_list->GetFont());
    dc.SetTextForeground(*wxBLACK);
    const wxRect caption(rect.x, rect.y + kCaptionTop, kFrameWidth, m_captionHeight);
    // Word-wrapped into the caption's lines; what does not fit ends in an ellipsis.
    const int lineHeight = dc.GetCharHeight();
    // A caption 36 high with lines of 17 holds two. The inner bound avoids a division by zero, the
    // outer one keeps at least one line when the caption is lower than the text.
    const int maxLines = std::max(1, caption.height / std::max(1, lineHeight));
    wxArrayString lines = WrapCaption(dc, ToWx(m_list->GetItemText(index)), caption.width);
    // The surplus is joined to the last line that fits, so that Ellipsize has something to cut.
    // With four lines and room for two, the first is drawn as it is and the other three become one
    // line ending in an ellipsis.
    if (static_cast<int>(lines.size()) > maxLines) {
        wxString last = lines[maxLines - 1];
        for (size_t i = maxLines; i < lines.size(); ++i)
            last += " " + lines[i];
        lines.resize(maxLines);
        lines.back() = last;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxString shown = wxControl::Ellipsize(lines[i], dc, wxELLIPSIZE_END, caption.width);
        const wxRect band(caption.x, caption.y + int(i) * lineHeight, caption.width, lineHeight);
        dc.DrawLabel(shown, band, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    }
    return true;
}

// The list and m_items are emptied and filled together, which keeps card i, its item data and
// m_items[i] in step. The loaded pictures go too and are read again when next painted.
void CDialogTransitionEffect::LoadTransitionList()
{
    m_list->DeleteAllItems();
    m_items.clear();
    const std::vector<TransitionListEntry> entries = TransitionList::Load(TransitionList::DefaultPath());
    m_items.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // The name from the file is kept here, but the caption shown on the card comes from
        // TransitionNameTable, by number.
        TransitionListItem item;
        item.name = entries[i].name;
        item.description = entries[i].description;
        item.picturePath = entries[i].thumbnailPath;
        m_items.push_back(std::move(item));
        // Entries past the effect table have no name of their own; they show their number.
        m_list->AppendItem(TransitionNameTable::ListText(static_cast<int>(i)), -1, i);
    }
    // Measured once all the cards are in, since the tallest caption sets the height for every
    // card.
    FitCaptionsToNames();
}

void CDialogTransitionEffect::FitCaptionsToNames()
{
    // The cards grow so every name shows whole (in any language), never shorter than the cards
    // were drawn for.
    wxClientDC dc(m_list);
    // Font and wrapping width must match those in DrawItem, or the lines counted here would differ
    // from the lines drawn.
    dc.SetFont(m_list->GetFont());
    size_t lines = 1;
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        lines = std::max(lines, WrapCaption(dc, ToWx(m_list->GetItemText(i)), kFrameWidth).size());
    m_captionHeight = std::max(kCardHeight - kCaptionTop, static_cast<int>(lines) * dc.GetCharHeight());
    const int cardHeight = kCaptionTop + m_captionHeight;
    m_list->SetCardSize(wxSize(kFrameWidth, cardHeight));
    m_list->SetCaptionHeight(m_captionHeight);
    // The list wants the gaps between cards: 128 - 110 = 18 across and 124 - 120 = 4 down. The gap
    // is taken from the base height, not the grown one, so it stays 4 however tall the cards get.
    m_list->SetSpacing(wxSize(kSpacingX - kFrameWidth, kSpacingY - kCardHeight));
}

void CDialogTransitionEffect::FillDurationCombos()
{
    // Clearing the lists loses the selection, so the positions are kept and set again. They still
    // mean the same durations, because the order of the entries does not depend on the language.
    const int transition = m_transitionCombo->GetSelection();
    const int show = m_showCombo->GetSelection();
    m_transitionCombo->Clear();
    m_showCombo->Clear();
    // The position of an entry is its value: 0 the default, 1 one second, then n at position n
    // from the loops below. GetTransitionSeconds, GetShowSeconds and SetDurations rely on this, so
    // nothing may be inserted or left out.
    for (wxChoice* combo : {m_transitionCombo, m_showCombo}) {
        combo->Append(Lang(kStringDefault));
        combo->Append(Lang(kStringOneSecond));
    }
    for (int seconds = 2; seconds <= kTransitionSecondsMax; ++seconds)
        m_transitionCombo->Append(FormatSeconds(seconds));
    for (int seconds = 2; seconds <= kShowSecondsMax; ++seconds)
        m_showCombo->Append(FormatSeconds(seconds));
    if (transition != wxNOT_FOUND)
        m_transitionCombo->SetSelection(transition);
    if (show != wxNOT_FOUND)
        m_showCombo->SetSelection(show);
    // The layout fits each control to the size it has now: texts may have changed length, and
    // a label as tall as its combo shows its text level with the combo's.
    const int rowHeight = std::max(m_transitionCombo->GetBestSize().y, m_showCombo->GetBestSize().y);
    for (wxWindow* combo : {static_cast<wxWindow*>(m_transitionCombo), static_cast<wxWindow*>(m_showCombo)})
        combo->SetSize(combo->GetBestSize().x, rowHeight);
    for (int id : {kApplySelectedId, kApplyAllId, kRandomSetId})
        if (wxWindow* button = FindWindow(id))
            button->SetSize(button->GetBestSize().x, rowHeight);
    for (int id : {kTransitionLabelId, kShowLabelId})
        if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(id))) {
            label->SetSize(label->GetBestSize().x, rowHeight);
            // Asks GTK directly to centre the text vertically in the label; 0.5 is halfway down.
            if (GtkWidget* widget = label->GetHandle(); widget && GTK_IS_LABEL(widget))
                gtk_label_set_yalign(GTK_LABEL(widget), 0.5f);
        }
    CWindowLayoutHost host(this);
    // The map has to take in the sizes set above before LayoutPane places the controls by it; the
    // other way round they would be laid out with the old widths.
    m_layout.InitToFitSizes(host);
    LayoutPane();
}

// The first of the selected cards counts; -1 means that none is selected, and callers must check
// for it.
int CDialogTransitionEffect::GetSelectedEffect() const
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    return selected.empty() ? -1 : selected.front();
}

// An index outside the list changes neither the selection nor the preview. The preview is started
// here directly and does not depend on the list sending a selection event.
void CDialogTransitionEffect::SelectEffect(int effect)
{
    if (effect < 0 || effect >= m_list->GetItemCount())
        return;
    m_list->ClearSelection();
    m_list->SelectItem(effect);
    m_list->SetFocusedItem(effect);
    m_list->EnsureVisible(effect);
    ShowPreview(effect);
}

// With nothing chosen GetSelection gives wxNOT_FOUND, which is -1, and the result is 0, the same
// as the default entry.
int CDialogTransitionEffect::GetTransitionSeconds() const
{
    return std::max(0, m_transitionCombo->GetSelection());
}

int CDialogTransitionEffect::GetShowSeconds() const
{
    return std::max(0, m_showCombo->GetSelection());
}

void CDialogTransitionEffect::SetDurations(int transitionSeconds, int showSeconds)
{
    // A duration beyond the lists' range (set in a project file) shows as nothing chosen.
    auto choose = [](wxChoice* combo, int seconds) {
        combo->SetSelection(seconds >= 0 && seconds < static_cast<int>(combo->GetCount()) ? seconds : wxNOT_FOUND);
    };
    choose(m_transitionCombo, transitionSeconds);
    choose(m_showCombo, showSeconds);
}

// Shows a photo's settings in the pane. The durations are set even when the effect's number lies
// outside the list, in which case SelectEffect leaves the selected card as it was.
void CDialogTransitionEffect::SelectPhotoTransition(const _PHOTO_LIST_NODE* photo)
{
    if (!photo)
        return;
    SetDurations(photo->transition_duration, photo->show_duration);
    SelectEffect(photo->transition_effect);
}

// The frame less 2 pixels at left and right and 8 at top and bottom: a frame of 320 by 240 leaves
// 316 by 224. OnPaint and the player share this rectangle.
wxRect CDialogTransitionEffect::GetPreviewRect() const
{
    wxRect frame = m_previewFrame->GetRect();
    frame.Deflate(2, 8);
    return frame;
}

void CDialogTransitionEffect::CreatePreviewControl()
{
    // One player serves every preview: loading the next movie into it replaces the last.
    if (!m_flash) {
        m_flash = new CShockwaveFlash(this, wxID_ANY, GetPreviewRect().GetTopLeft(), GetPreviewRect().GetSize());
        m_flash->SetLabel("StaticFlash");
    }
    m_flash->SetWMode("transparent");
    m_flash->SetScaleMode(CShockwaveFlash::SCALE_SHOW_ALL);
    m_flash->SetMenu(false);
    m_flash->SetMovie(GetPreviewMoviePath());
    m_flash->SetWMode("opaque");
    // A player kept from an earlier preview may still have the old size.
    PlacePreview();
    m_flash->Show();
}

// The movie is loaded afresh each time, then told which effect to show, then played. The variable
// belongs to the loaded movie, so it has to be set after CreatePreviewControl. A negative index
// leaves the present preview alone.
void CDialogTransitionEffect::ShowPreview(int effect)
{
    if (effect < 0)
        return;
    CreatePreviewControl();
    m_flash->SetVariable("preview_mask_id", std::to_string(effect));
    m_flash->Play();
}

void CDialogTransitionEffect::PlacePreview()
{
    // Layout passes also run before the first preview, when there is no player yet.
    if (m_flash)
        m_flash->SetSize(GetPreviewRect());
}

// Needs a selected effect and, where the storyboard list can be found, at least one selected
// photo. A missing effect ends it silently, missing photos bring up a message.
void CDialogTransitionEffect::OnApplyToSelected()
{
    const int transition = GetTransitionSeconds();
    const int show = GetShowSeconds();
    const int effect = GetSelectedEffect();
    if (effect < 0)
        return;
    auto* storyboard = dynamic_cast<CCardGridCtrl*>(LookupUIWindow("CTimelineListCtrl"));
    if (storyboard && storyboard->GetSelectedCount() == 0) {
        GetUIServices().MessageBox(TranslateWord("Please select the photos you want to apply transition effect."),
                                   TranslateWord("No photo selected"), UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")))
        editor->ApplyTransitionToSelected(effect, transition, show);
}

// The durations and the effect are read only after the user has answered Yes, so a No costs
// nothing and changes nothing.
void CDialogTransitionEffect::OnApplyToAll()
{
    if (GetUIServices().MessageBox(TranslateWord("Do you want to apply transition effect and duration to all photos?"),
                                   TranslateWord("Apply to All?"),
                                   UIServices::YESNO | UIServices::ICONQUESTION) != UIServices::IDYES)
        return;
    const int transition = GetTransitionSeconds();
    const int show = GetShowSeconds();
    const int effect = GetSelectedEffect();
    if (effect < 0)
        return;
    if (auto* editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor")))
        editor->ApplyTransitionToAll(effect, transition, show);
}

void CDialogTransitionEffect::OnDefineRandomSet()
{
    CDlgRandomTransitionSet dialog(this);
    // ShowModal returns only when the dialog is closed, so the dialog can live on the stack.
    dialog.ShowModal();
}

void CDialogTransitionEffect::OnListSelected(wxListEvent& event)
{
    event.Skip();
    // Taken from the selection and not from the event, so the preview shows the effect that the
    // apply commands would use.
    const int effect = GetSelectedEffect();
    if (effect >= 0)
        ShowPreview(effect);
}

// Activating a card, as by a double click, is a shortcut for the button that applies it to the
// selected photos.
void CDialogTransitionEffect::OnListActivated(wxListEvent& event)
{
    event.Skip();
    OnApplyToSelected();
}

void CDialogTransitionEffect::OnListRightClick(wxListEvent& event)
{
    // Translated each time it opens, so OnLanguageChanged needs no step for the menu.
    TranslateMenu(m_menu.get());
    m_list->PopupMenu(m_menu.get(), event.GetPoint());
}

void CDialogTransitionEffect::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kApplySelectedId: OnApplyToSelected(); break;
    case kApplyAllId: OnApplyToAll(); break;
    case kRandomSetId: OnDefineRandomSet(); break;
    // Command events climb from child windows to their parents, so a button not known here is left
    // for the next handler.
    default: event.Skip();
    }
}

void CDialogTransitionEffect::OnMenu(wxCommandEvent& event)
{
    // The menu's ids went through ToWx when it was built and have to be turned back before
    // comparing. The buttons were created with their plain ids, so OnButton compares directly.
    const int command = wxids::FromWx(event.GetId());
    if (command == kMenuApplySelected)
        OnApplyToSelected();
    else if (command == kMenuApplyAll)
        OnApplyToAll();
    else
        event.Skip();
}

void CDialogTransitionEffect::OnMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_LANGUAGE_CHANGED)
        OnLanguageChanged();
    else
        event.Skip();
}

// The texts come first, as the later steps measure them. The list is then rebuilt, which loses its
// selection, and the durations are refilled, which also lays out the pane.
void CDialogTransitionEffect::OnLanguageChanged()
{
    TranslateDialog(this, kDialogId);
    // Remembered before the reload; with no card selected the first one is taken.
    const int selected = std::max(0, GetSelectedEffect());
    LoadTransitionList();
    FillDurationCombos();
    // Fails when the reloaded list is empty or shorter, and then no card is selected.
    if (selected < m_list->GetItemCount()) {
        m_list->SelectItem(selected);
        m_list->SetFocusedItem(selected);
        m_list->EnsureVisible(selected);
    }
    Refresh();
}

// Answers the layout map with 1 when it has handled the request and 0 when it has not. Only the
// list's width is decided here; the preview column gets what remains.
long CDialogTransitionEffect::OnLayoutMessage(std::uintptr_t, LayoutNotify& notify)
{
    if (notify.code == LAYOUT_SIZE_QUERY) {
        if (notify.id != static_cast<std::uint32_t>(kListId))
            return 0;
        const int width = m_list ? m_list->GetSize().x : 0;
        int desired;
        // While m_listWidth is -1 the list has not yet had the saved width. Until it has, the
        // setting is asked for and not overwritten, so the passing widths of early layout passes
        // cannot replace it. From then on the list's present width is remembered and saved at each
        // query, and the remembered one serves while the list has no width.
        if (m_listWidth == -1) {
            desired = static_cast<int>(GetAppData()->GetSplitTransition());
            if (width == desired)
                m_listWidth = width;
        } else if (width > 0) {
            m_listWidth = width;
            GetAppData()->SetSplitTransition(width);
            desired = width;
        } else {
            desired = m_listWidth;
        }
        // The setting was made for a wider window, perhaps: the preview keeps room to show.
        const int roomLeft = GetClientSize().x - kPreviewMinWidth;
        // On a page 700 wide 400 is left, so a wish for 500 becomes 400. On a page 400 wide only
        // 100 is left, less than the list's least width of 140, and the wish stands uncut.
        if (roomLeft >= kListMinWidth && desired > roomLeft)
            desired = roomLeft;
        notify.sizeInfo.desiredWidth = desired;
        return 1;
    }
    if (notify.code == LAYOUT_SPLITTER_MOVED) {
        CWindowLayoutHost host(this);
        m_layout.MoveRect(notify.id, notify.move.dx, notify.move.dy, host);
        m_layout.ApplyPositions(host);
        // The player is placed by hand over the preview frame, so it has to follow once the move
        // has been applied.
        PlacePreview();
        // Saved from the list after the move, so the setting holds the width it really got.
        if (m_list)
            GetAppData()->SetSplitTransition(m_list->GetClientSize().x);
        Refresh();
        return 1;
    }
    return 0;
}

// The map places the preview frame and the player is then fitted to it, so the two calls cannot
// change places.
void CDialogTransitionEffect::LayoutPane()
{
    CWindowLayoutHost::LayoutPage(m_layout, this);
    PlacePreview();
}

void CDialogTransitionEffect::OnSize(wxSizeEvent& event)
{
    LayoutPane();
    Refresh();
    event.Skip();
}

void CDialogTransitionEffect::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, kSkinLeft, kSkinTop, false);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Black ground under the player, painted last so that it covers the skin; it shows wherever
    // the player does not cover the rectangle.
    dc.DrawRectangle(GetPreviewRect());
}
