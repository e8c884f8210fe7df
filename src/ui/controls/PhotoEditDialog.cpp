/*
 * Lets the user turn, straighten, tone and crop a photo while a preview shows the result. The
 * controls call setters that change m_edit, bring the sliders into line and mark the preview
 * stale; a short timer, or the next request for the picture, then renders it through a temporary
 * JPEG file. The preview window draws that uncropped picture, lays the crop over it and hands a
 * finished drag back as fractions of the picture. ShowProcessDialog runs it all modally and writes
 * the edits to the photo after OK.
 */
#include "ui/controls/PhotoEditDialog.h"

#include "app/core/Localisation.h"
#include "photos/core/PhotoEdits.h"
#include "platform/core/SpecialFolders.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Both the first size of the preview window and the box the preview file is rendered into; a
// larger window scales that picture up.
constexpr int kPreviewWidth = 560;
constexpr int kPreviewHeight = 420;

// A control without a text in the current language gets the English one.
wxString DialogText(int controlId, const char* english)
{
    const std::string text = GetLangDialogText(CPhotoEditDialog::kDialogId, controlId);
    return ToWx(text.empty() ? std::string(english) : text);
}

} // namespace

// Shows the turned, toned photo and lets the user drag out the crop rectangle over it.
class CPhotoEditPreview : public wxWindow {
public:
    CPhotoEditPreview(CPhotoEditDialog* dialog)
        : wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(kPreviewWidth, kPreviewHeight), wxBORDER_SUNKEN),
          m_dialog(dialog)
    {
        // wxAutoBufferedPaintDC needs this style; the background is then painted in OnPaint alone,
        // which avoids flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetCursor(wxCursor(wxCURSOR_CROSS));
        Bind(wxEVT_PAINT, &CPhotoEditPreview::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &CPhotoEditPreview::OnLeftDown, this);
        Bind(wxEVT_MOTION, &CPhotoEditPreview::OnMotion, this);
        Bind(wxEVT_LEFT_UP, &CPhotoEditPreview::OnLeftUp, this);
        // The capture is already gone here, so it must not be released again. The unfinished drag
        // is dropped and the crop stays as it was.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
            m_dragging = false;
            Refresh();
        });
    }

    // Where the picture sits in the window.
    wxRect PictureRect()
    {
        const wxImage& image = m_dialog->GetPreviewImage();
        if (!image.IsOk())
            return wxRect();
        const wxSize client = GetClientSize();
        // The smaller of the two ratios fits the whole picture in and keeps its shape. A 400 x 420
        // image in an 800 x 420 window gets min(2, 1) = 1 and sits at x = 200.
        const double scale = std::min(double(client.x) / image.GetWidth(), double(client.y) / image.GetHeight());
        const int w = std::max(1, int(image.GetWidth() * scale));
        const int h = std::max(1, int(image.GetHeight() * scale));
        return wxRect((client.x - w) / 2, (client.y - h) / 2, w, h);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxColour(60, 64, 72)));
        dc.Clear();
        // Asking for the image can render it on the spot, which raises m_stamp through
        // PictureChanged, so this has to come before the cache test below.
        const wxImage& image = m_dialog->GetPreviewImage();
        const wxRect picture = PictureRect();
        if (!image.IsOk() || picture.IsEmpty()) {
            dc.SetTextForeground(*wxWHITE);
            dc.DrawLabel("?", wxRect(GetClientSize()), wxALIGN_CENTER);
            return;
        }
        // High quality scaling is slow, so the scaled bitmap is kept between paints, for instance
        // while a crop is dragged. The stamp catches a new picture of unchanged size, such as one
        // with another brightness.
        if (!m_cached.IsOk() || m_cached.GetSize() != picture.GetSize() ||
            m_cachedFrom != image.GetWidth() * 65536 + image.GetHeight() || m_stamp != m_seenStamp) {
            m_cached = wxBitmap(image.Scale(picture.width, picture.height, wxIMAGE_QUALITY_HIGH));
            m_cachedFrom = image.GetWidth() * 65536 + image.GetHeight();
            m_seenStamp = m_stamp;
        }
        dc.DrawBitmap(m_cached, picture.GetTopLeft());

        const PhotoEditData& edit = m_dialog->GetEditData();
        // wxRect made from two points includes both corners, hence the - 1 on the far edges. With
        // a picture 100 pixels wide at x = 0, the fractions 0 and 1 give pixels 0 to 99, so a full
        // crop equals the picture and gets neither dimming nor frame.
        wxRect crop(wxPoint(picture.x + int(std::lround(edit.crop_left * picture.width)),
                            picture.y + int(std::lround(edit.crop_top * picture.height))),
                    wxPoint(picture.x + int(std::lround(edit.crop_right * picture.width)) - 1,
                            picture.y + int(std::lround(edit.crop_bottom * picture.height)) - 1));
        // During a drag the rectangle comes from the mouse, not from the stored crop. The
        // constructor sorts the corners, so dragging up or to the left works too.
        if (m_dragging)
            crop = wxRect(m_from, m_to);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
        if (gc && crop != picture) {
            // Dim what the crop leaves out.
            gc->SetBrush(wxBrush(wxColour(0, 0, 0, 130)));
            gc->SetPen(*wxTRANSPARENT_PEN);
            wxGraphicsPath outside = gc->CreatePath();
            outside.AddRectangle(picture.x, picture.y, picture.width, picture.height);
            outside.AddRectangle(crop.x, crop.y, crop.width, crop.height);
            // Under the odd-even rule a point inside both rectangles counts as outside the path,
            // so the crop stays clear and only the area around it is dimmed.
            gc->FillPath(outside, wxODDEVEN_RULE);
        }
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(255, 255, 255), 1, wxPENSTYLE_SHORT_DASH));
        if (crop != picture)
            dc.DrawRectangle(crop);
    }

    // Needs a picture that is not empty, because std::clamp requires the lower bound not to exceed
    // the upper. GetRight and GetBottom are the last pixels inside the picture.
    wxPoint ClampToPicture(wxPoint p)
    {
        const wxRect picture = PictureRect();
        p.x = std::clamp(p.x, picture.GetLeft(), picture.GetRight());
        p.y = std::clamp(p.y, picture.GetTop(), picture.GetBottom());
        return p;
    }

    void OnLeftDown(wxMouseEvent& event)
    {
        // Without a picture there is nothing to crop, and ClampToPicture would have no valid
        // range.
        if (PictureRect().IsEmpty())
            return;
        m_dragging = true;
        m_from = m_to = ClampToPicture(event.GetPosition());
        CaptureMouse();
    }

    void OnMotion(wxMouseEvent& event)
    {
        if (!m_dragging)
            return;
        m_to = ClampToPicture(event.GetPosition());
        Refresh();
    }

    void OnLeftUp(wxMouseEvent& event)
    {
        if (!m_dragging)
            return;
        m_dragging = false;
        if (HasCapture())
            ReleaseMouse();
        m_to = ClampToPicture(event.GetPosition());
        const wxRect picture = PictureRect();
        const double px = picture.x, py = picture.y, pw = picture.width, ph = picture.height;
        // The + 1 turns the last pixel into an exclusive edge. In a picture 100 pixels wide at x =
        // 0, a drag from 10 to 99 gives x0 = 10 and x1 = 100, thus the fractions 0.1 and 1.0;
        // without it a crop could not reach the right or bottom border.
        const int x0 = std::min(m_from.x, m_to.x), x1 = std::max(m_from.x, m_to.x) + 1;
        const int y0 = std::min(m_from.y, m_to.y), y1 = std::max(m_from.y, m_to.y) + 1;
        // A click, or a sliver, is not a crop.
        if (x1 - x0 >= 4 && y1 - y0 >= 4 && pw > 0 && ph > 0)
            m_dialog->SetCropFractions((x0 - px) / pw, (y0 - py) / ph, (x1 - px) / pw, (y1 - py) / ph);
        Refresh();
    }

public:
    // RenderPreview calls this after replacing the picture; the new stamp makes the next paint
    // scale it afresh.
    void PictureChanged()
    {
        ++m_stamp;
        Refresh();
    }

private:
    CPhotoEditDialog* m_dialog;
    bool m_dragging = false;
    // The two ends of the drag in window coordinates, already clamped to the picture.
    wxPoint m_from;
    wxPoint m_to;
    wxBitmap m_cached;
    // Width and height of the image m_cached was scaled from, packed into one number.
    int m_cachedFrom = 0;
    int m_stamp = 0;
    int m_seenStamp = -1;
};

CPhotoEditDialog::CPhotoEditDialog(wxWindow* parent, const _PHOTO_LIST_NODE& photo)
    : wxDialog(parent, wxids::ToWx(kDialogId), "Edit Photo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_photo(photo), m_edit(photo.edit), m_renderTimer(this)
{
    const std::string title = GetLangDialogTitle(kDialogId);
    SetTitle(ToWx(title.empty() ? "Edit Photo" : title));
    // m_edit alone carries the working edits; RenderPreview puts them into a copy of this node.
    m_photo.edit = PhotoEditData{};
    const std::string folder = GetAppCacheFolder();
    // The dialog's address in the name keeps two dialogs open at the same time from writing to one
    // file.
    m_previewFile = (folder.empty() ? FromWx(wxFileName::GetTempDir()) + "/" : folder) + "photo_edit_preview_" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".jpg";
    BuildControls();
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { RenderPreview(); }, m_renderTimer.GetId());
    // The sliders exist only after BuildControls. No render is started here: m_previewStale begins
    // as true, so the first paint asks for one.
    SyncControls();
}

CPhotoEditDialog::~CPhotoEditDialog()
{
    m_renderTimer.Stop();
    if (wxFileName::FileExists(ToWx(m_previewFile)))
        wxRemoveFile(ToWx(m_previewFile));
}

void CPhotoEditDialog::BuildControls()
{
    m_preview = new CPhotoEditPreview(this);

    auto* controls = new wxBoxSizer(wxVERTICAL);
    auto* turns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxButton(this, ID_ROTATE_LEFT, DialogText(ID_ROTATE_LEFT, "Rotate &Left"));
    auto* right = new wxButton(this, ID_ROTATE_RIGHT, DialogText(ID_ROTATE_RIGHT, "Rotate &Right"));
    turns->Add(left, 1, wxRIGHT, 6);
    turns->Add(right, 1);
    controls->Add(turns, 0, wxEXPAND | wxBOTTOM, 12);

    // Adds a label with its slider below to the column, hands the label out through text and
    // returns the slider. Each starts at 0 until SyncControls sets the real value.
    auto slider = [&](int labelId, const char* label, int id, int low, int high, wxStaticText*& text) {
        text = new wxStaticText(this, labelId, DialogText(labelId, label));
        auto* s =
            new wxSlider(this, id, 0, low, high, wxDefaultPosition, wxSize(220, -1), wxSL_HORIZONTAL | wxSL_LABELS);
        controls->Add(text, 0, wxBOTTOM, 2);
        controls->Add(s, 0, wxEXPAND | wxBOTTOM, 10);
        return s;
    };
    m_straighten = slider(ID_STRAIGHTEN_LABEL, "Straighten (degrees)", ID_STRAIGHTEN, -45, 45, m_straightenLabel);
    m_brightness = slider(ID_BRIGHTNESS_LABEL, "Brightness", ID_BRIGHTNESS, -100, 100, m_brightnessLabel);
    m_contrast = slider(ID_CONTRAST_LABEL, "Contrast", ID_CONTRAST, -100, 100, m_contrastLabel);

    auto* hint = new wxStaticText(this, ID_CROP_HINT, DialogText(ID_CROP_HINT, "Drag over the photo to crop it."));
    hint->Wrap(220);
    controls->Add(hint, 0, wxBOTTOM, 6);
    auto* resets = new wxBoxSizer(wxHORIZONTAL);
    resets->Add(new wxButton(this, ID_RESET_CROP, DialogText(ID_RESET_CROP, "Reset &Crop")), 1, wxRIGHT, 6);
    resets->Add(new wxButton(this, ID_RESET_ALL, DialogText(ID_RESET_ALL, "Reset &All")), 1);
    controls->Add(resets, 0, wxEXPAND);
    controls->AddStretchSpacer();

    auto* buttons = new wxStdDialogButtonSizer;
    // The toolkit's own ids let the buttons end ShowModal with wxID_OK or wxID_CANCEL without
    // handlers here; 1 and 2 serve only to look up the captions.
    buttons->AddButton(new wxButton(this, wxID_OK, DialogText(1, "OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, DialogText(2, "Cancel")));
    buttons->Realize();
    controls->Add(buttons, 0, wxEXPAND | wxTOP, 12);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_preview, 1, wxEXPAND | wxALL, 10);
    top->Add(controls, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    // The fitted size becomes the smallest one, so resizing cannot squeeze the controls.
    SetMinSize(GetSize());

    left->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TurnQuarter(-1); });
    right->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TurnQuarter(1); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ResetCrop(); }, ID_RESET_CROP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ResetAll(); }, ID_RESET_ALL);
    m_straighten->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { SetStraighten(e.GetInt()); });
    m_brightness->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { SetBrightness(e.GetInt()); });
    m_contrast->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { SetContrast(e.GetInt()); });
}

// Takes the fine part off first, so the rest is a whole number of quarters: 300 degrees has a fine
// part of 30, and (300 - 30) / 90 = 3. A rotation that is not finite counts as 0.
int CPhotoEditDialog::QuarterTurns() const
{
    const double r = std::isfinite(m_edit.rotation) ? m_edit.rotation : 0.0;
    return static_cast<int>(std::lround((r - FineDegrees()) / 90.0));
}

int CPhotoEditDialog::FineDegrees() const
{
    // The part of the turn beyond whole quarter turns, within -45..45.
    const double r = std::isfinite(m_edit.rotation) ? m_edit.rotation : 0.0;
    // std::remainder measures from the nearest multiple of 90, not the one below, so 80 degrees is
    // a quarter turn with -10, not 80 beyond none.
    double fine = std::remainder(r, 90.0);
    return std::clamp(static_cast<int>(std::lround(fine)), -45, 45);
}

// The one place where the controls' turns are put together again into a rotation, in degrees.
void CPhotoEditDialog::SetRotation(int quarters, int fine)
{
    // The % operator keeps the sign in C++, so 4 is added before the second one: -1 becomes 3, a
    // turn to the left expressed as three to the right.
    quarters = ((quarters % 4) + 4) % 4;
    const double rotation = quarters * 90.0 + std::clamp(fine, -45, 45);
    // Setting the same turn again, as when a slider reports an unchanged value, must not cost the
    // user the crop.
    if (rotation != m_edit.rotation) {
        m_edit.rotation = rotation;
        // The crop is a part of the turned photo: a new turn makes it meaningless.
        m_edit.crop_left = m_edit.crop_top = 0.0;
        m_edit.crop_right = m_edit.crop_bottom = 1.0;
    }
    SyncControls();
    SchedulePreview();
}

void CPhotoEditDialog::TurnQuarter(int direction)
{
    // The straightening survives the turn: 10 degrees turned left becomes quarter -1, wrapped to
    // 3, and so 280 degrees.
    SetRotation(QuarterTurns() + (direction < 0 ? -1 : 1), FineDegrees());
}

void CPhotoEditDialog::SetStraighten(int degrees)
{
    SetRotation(QuarterTurns(), degrees);
}

void CPhotoEditDialog::SetBrightness(int value)
{
    m_edit.brightness = std::clamp(value, -100, 100);
    SyncControls();
    SchedulePreview();
}

void CPhotoEditDialog::SetContrast(int value)
{
    m_edit.contrast = std::clamp(value, -100, 100);
    SyncControls();
    SchedulePreview();
}

bool CPhotoEditDialog::SetCropFractions(double left, double top, double right, double bottom)
{
    left = std::clamp(left, 0.0, 1.0);
    top = std::clamp(top, 0.0, 1.0);
    right = std::clamp(right, 0.0, 1.0);
    bottom = std::clamp(bottom, 0.0, 1.0);
    // Written as negated comparisons so that a NaN, which fails either comparison, is refused like
    // an empty rectangle. The old crop then stays.
    if (!(right > left) || !(bottom > top))
        return false;
    m_edit.crop_left = left;
    m_edit.crop_top = top;
    m_edit.crop_right = right;
    m_edit.crop_bottom = bottom;
    // The preview picture is rendered uncropped, so a repaint is enough and nothing needs
    // rendering.
    if (m_preview)
        m_preview->Refresh();
    return true;
}

void CPhotoEditDialog::ResetCrop()
{
    SetCropFractions(0.0, 0.0, 1.0, 1.0);
}

void CPhotoEditDialog::ResetAll()
{
    // Goes back to default edit data, not to the edits the dialog was opened with.
    m_edit = PhotoEditData{};
    SyncControls();
    SchedulePreview();
}

void CPhotoEditDialog::SetEditData(const PhotoEditData& edit)
{
    // Taken as it stands, without the clamping the single setters do.
    m_edit = edit;
    SyncControls();
    SchedulePreview();
}

// Setting a slider's value from code sends no wxEVT_SLIDER, so the setters can call this from
// within a slider's own event without running in circles.
void CPhotoEditDialog::SyncControls()
{
    if (m_straighten)
        m_straighten->SetValue(FineDegrees());
    if (m_brightness)
        m_brightness->SetValue(m_edit.brightness);
    if (m_contrast)
        m_contrast->SetValue(m_edit.contrast);
}

void CPhotoEditDialog::SchedulePreview()
{
    // The flag takes effect at once, so GetPreviewImage never hands out a picture older than the
    // edits, even before the timer fires. Each further call starts the 120 milliseconds again.
    m_previewStale = true;
    // Sliders move in many small steps: render once they rest for a moment.
    m_renderTimer.StartOnce(120);
}

// The reference is to the member that the next render replaces, so take a copy to keep the picture
// longer.
const wxImage& CPhotoEditDialog::GetPreviewImage()
{
    if (m_previewStale)
        RenderPreview();
    return m_previewImage;
}

void CPhotoEditDialog::RenderPreview()
{
    // The call may come from GetPreviewImage ahead of the timer, which would otherwise render the
    // same picture a second time.
    m_renderTimer.Stop();
    // Cleared even if the render fails below; otherwise each paint would try again.
    m_previewStale = false;
    _PHOTO_LIST_NODE node = m_photo;
    node.edit = m_edit;
    // The crop is opened to the full picture because the user needs to see what lies outside it in
    // order to change it.
    node.edit.crop_left = node.edit.crop_top = 0.0;
    node.edit.crop_right = node.edit.crop_bottom = 1.0;
    wxImage image;
    if (CImageObj::SaveNodeToFile(node, m_previewFile, kPreviewWidth, kPreviewHeight, 90, kScaleKeepAspect,
                                  m_photo.background_color) >= 0)
        image.LoadFile(ToWx(m_previewFile), wxBITMAP_TYPE_JPEG);
    // After a failed render or load this is an image that is not OK, for which the preview draws a
    // question mark.
    m_previewImage = image;
    if (m_preview)
        m_preview->PictureChanged();
}

long ShowProcessDialog(CImageObj& images, int index, wxWindow* owner, unsigned message)
{
    _PHOTO_LIST_NODE* node = nullptr;
    if (images.GetNodeData(index, node) < 0 || !node)
        return -1;
    CPhotoEditDialog dialog(owner, *node);
    // Confirming without a change counts as nothing changed: the photo is left alone and no
    // message goes out.
    if (dialog.ShowModal() != wxID_OK || dialog.GetEditData() == node->edit)
        return 0;
    // Stored before the message is queued, so the owner finds the new edits when it handles it.
    // The queue takes ownership of the event.
    SetPhotoEditData(*node, dialog.GetEditData());
    if (owner)
        wxQueueEvent(owner, new ViMessageEvent(message, static_cast<std::uintptr_t>(index), 0));
    return 1;
}
