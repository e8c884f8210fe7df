/*
 * Paints a row of buttons from whole-strip bitmaps, one for each look, and posts a message when
 * one is clicked. SetButtons supplies the records and bitmap ids, SetNotify the receiver, and
 * CreateToolTips the texts for the current records. The mouse handlers keep the hovered and
 * pressed buttons as indexes, with -1 for none, and Draw lays the matching pieces over the normal
 * bitmap. From press to release m_captured freezes the hover state. A language change message
 * reloads bitmaps and tooltips from the stored ids.
 */
#include "ui/controls/ImageButtonStrip.h"

#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

CImageButtonStrip::CImageButtonStrip(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

CImageButtonStrip::~CImageButtonStrip()
{
    // The target is shared, so dropping this pointer need not destroy it; it is detached
    // explicitly first.
    if (m_ownTarget)
        m_ownTarget->Detach();
    // A window must not be destroyed while it still holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
}

bool CImageButtonStrip::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_NONE))
        return false;
    // The strip paints every pixel itself; erasing first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CImageButtonStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CImageButtonStrip::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CImageButtonStrip::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CImageButtonStrip::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CImageButtonStrip::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CImageButtonStrip::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImageButtonStrip::OnCaptureLost, this);
    Bind(wxEVT_VI_MESSAGE, &CImageButtonStrip::OnViMessage, this);
    return true;
}

void CImageButtonStrip::LoadBitmaps()
{
    // Kept in the order hover, normal, pressed, disabled; the ids come as normal, hover, ...
    m_bitmaps[kNormal] = LoadControlBitmap(m_bitmapIds[0]);
    m_bitmaps[kHover] = LoadControlBitmap(m_bitmapIds[1]);
    m_bitmaps[kPressed] = LoadControlBitmap(m_bitmapIds[2]);
    m_bitmaps[kDisabled] = LoadControlBitmap(m_bitmapIds[3]);
    m_loaded = true;
}

void CImageButtonStrip::SetButtons(int count, const ImageButtonRecord* records, const unsigned bitmapIds[4], int)
{
    // The ids are stored because OnLanguageChanged loads the bitmaps again from them.
    std::copy(bitmapIds, bitmapIds + 4, m_bitmapIds.begin());
    LoadBitmaps();
    m_normalSize = m_bitmaps[kNormal].IsOk() ? m_bitmaps[kNormal].GetSize() : wxSize(0, 0);
    // The old indexes may not fit the new records, so hover and press start over.
    m_hover = -1;
    m_pressed = -1;
    // A count of 150 becomes 100 and a negative one 0. The caller's array must hold at least the
    // clamped number of records.
    m_count = std::clamp(count, 0, kMaxButtons);
    std::copy(records, records + m_count, m_buttons.begin());
    // A minimum size fully set by the caller is kept; otherwise the normal bitmap gives it.
    if (!GetMinSize().IsFullySpecified() && m_normalSize.x > 0)
        SetMinSize(m_normalSize);
}

// The target is not owned and must stay valid while it is set here. With a null target, clicks are
// not posted.
void CImageButtonStrip::SetNotify(MessageTarget* target, unsigned message)
{
    if (m_ownTarget)
        m_ownTarget->Detach();
    m_ownTarget.reset();
    m_target = target;
    m_message = message;
}

void CImageButtonStrip::SetNotify(wxEvtHandler* window, unsigned message)
{
    // The other overload first detaches the previous target, so a null window simply ends
    // notification.
    SetNotify(static_cast<MessageTarget*>(nullptr), message);
    if (window) {
        m_ownTarget = WxMessageTarget::Create(window);
        m_target = m_ownTarget.get();
    }
}

// Builds one text per current button, in the same order, so call it after SetButtons.
void CImageButtonStrip::CreateToolTips(int flags)
{
    m_toolTipFlags = flags;
    m_toolTips = true;
    m_toolTipTexts.clear();
    for (int i = 0; i < m_count; ++i)
        m_toolTipTexts.push_back(ToWx(LoadControlString(static_cast<unsigned>(m_buttons[i].tooltipId))));
    m_shownToolTip = -1;
    UpdateToolTip(m_hover);
}

wxString CImageButtonStrip::GetButtonToolTip(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_toolTipTexts.size()))
        return {};
    return m_toolTipTexts[index];
}

void CImageButtonStrip::UpdateToolTip(int index)
{
    // One window has one tooltip: it follows the button under the pointer.
    if (!m_toolTips || index == m_shownToolTip)
        return;
    // Remembering the index avoids setting the tooltip again on every mouse move over the same
    // button.
    m_shownToolTip = index;
    const wxString text = GetButtonToolTip(index);
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(text);
}

// Changes the first button with this command id. Returns 1 when it asked for a repaint, 0 when it
// did not, and the button count when the id was not found.
int CImageButtonStrip::SetEnabled(int commandId, int enabled, int repaint)
{
    for (int i = 0; i < m_count; ++i) {
        if (m_buttons[i].commandId != commandId)
            continue;
        m_buttons[i].enabled = enabled;
        if (repaint) {
            Refresh(false);
            return 1;
        }
        return 0;
    }
    return m_count;
}

int CImageButtonStrip::DisableButton(int commandId, int repaint)
{
    return SetEnabled(commandId, 0, repaint);
}

int CImageButtonStrip::EnableButton(int commandId, int repaint)
{
    return SetEnabled(commandId, 1, repaint);
}

void CImageButtonStrip::EnableAllButtons(int repaint)
{
    for (int i = 0; i < m_count; ++i)
        m_buttons[i].enabled = 1;
    if (repaint)
        Refresh(false);
}

// Hover and press skip disabled buttons, while a release also finds them. Where rectangles
// overlap, the lowest index wins.
int CImageButtonStrip::HitTest(const wxPoint& point, bool enabledOnly) const
{
    for (int i = 0; i < m_count; ++i) {
        const ImageButtonRecord& b = m_buttons[i];
        if (enabledOnly && !b.enabled)
            continue;
        if (wxRect(b.x, b.y, b.width, b.height).Contains(point))
            return i;
    }
    return -1;
}

void CImageButtonStrip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void CImageButtonStrip::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const wxBitmap& normal = m_bitmaps[kNormal];
    if (!normal.IsOk())
        return;
    wxMemoryDC source;
    // Selecting as a source is for reading only, so the bitmap's data need not be copied.
    source.SelectObjectAsSource(normal);
    const int W = m_normalSize.x;
    const int H = m_normalSize.y;
    if (client.x > W && W >= 10) {
        // Wider than the bitmap: its left part, then its column W - 6 stretched, then its end.
        dc.Blit(0, 0, W - 6, H, &source, 0, 0);
        // With W = 100 and a client width of 150, column 94 is stretched over x 94 to 143.
        dc.StretchBlit(W - 6, 0, client.x - W, H, &source, W - 6, 0, 1, H);
        dc.Blit(client.x - 6, 0, 10, H, &source, W - 10, 0);
    } else {
        dc.Blit(0, 0, W, H, &source, 0, 0);
    }
    source.SelectObject(wxNullBitmap);

    auto copyButton = [&](const wxBitmap& bitmap, const ImageButtonRecord& b) {
        if (!bitmap.IsOk())
            return;
        wxMemoryDC from;
        from.SelectObjectAsSource(bitmap);
        // Every bitmap shows the whole strip, so a button's rectangle is both source and
        // destination.
        dc.Blit(b.x, b.y, b.width, b.height, &from, b.x, b.y);
        from.SelectObject(wxNullBitmap);
    };
    // A pressed button hides the hover look. The disabled pieces come last, so a button disabled
    // while hovered or pressed still looks disabled.
    if (m_pressed >= 0 && m_pressed < m_count)
        copyButton(m_bitmaps[kPressed], m_buttons[m_pressed]);
    else if (m_hover >= 0 && m_hover < m_count)
        copyButton(m_bitmaps[kHover], m_buttons[m_hover]);
    for (int i = 0; i < m_count; ++i) {
        if (!m_buttons[i].enabled)
            copyButton(m_bitmaps[kDisabled], m_buttons[i]);
    }
}

void CImageButtonStrip::OnLeftDown(wxMouseEvent& event)
{
    const int hit = HitTest(event.GetPosition(), true);
    if (hit != m_pressed) {
        m_pressed = hit;
        Refresh(false);
    }
    // The mouse is captured even when no button was hit, so the matching release comes here too.
    if (!HasCapture())
        CaptureMouse();
    m_captured = true;
}

void CImageButtonStrip::OnMotion(wxMouseEvent& event)
{
    if (m_captured)
        return;
    const int hit = HitTest(event.GetPosition(), true);
    if (hit != m_hover) {
        m_hover = hit;
        Refresh(false);
    }
    // Disabled buttons are not hit, so moving onto one removes the tooltip.
    UpdateToolTip(hit);
}

void CImageButtonStrip::OnLeave(wxMouseEvent&)
{
    // The pointer left the strip: nothing is hovered any more.
    if (!m_captured && m_hover != -1) {
        m_hover = -1;
        Refresh(false);
    }
}

void CImageButtonStrip::OnLeftUp(wxMouseEvent& event)
{
    if (!m_captured)
        return;
    // Disabled buttons count here: a release over one posts nothing but does not go down the
    // branch for empty space.
    const int hit = HitTest(event.GetPosition(), false);
    if (hit >= 0) {
        // The click belongs to the button under the pointer now, whichever was pressed.
        if (m_buttons[hit].enabled && m_target) {
            Refresh(true);
            m_target->PostMessage(m_message, static_cast<std::uintptr_t>(m_buttons[hit].commandId), 0);
        }
        if (m_pressed != -1) {
            m_pressed = -1;
            Refresh(false);
        }
    } else {
        // Moves were ignored during the press, so the old hover index may be stale and is cleared
        // as well.
        m_hover = -1;
        m_pressed = -1;
        Refresh(false);
    }
    m_captured = false;
    if (HasCapture())
        ReleaseMouse();
}

// No release will follow once the capture is gone, so the press is dropped without posting
// anything.
void CImageButtonStrip::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_captured = false;
    m_pressed = -1;
    Refresh(false);
}

void CImageButtonStrip::OnLanguageChanged()
{
    LoadBitmaps();
    // Tooltips are rebuilt only if they were asked for before, with the same flags.
    if (m_toolTips)
        CreateToolTips(m_toolTipFlags);
    Refresh(true);
}

void CImageButtonStrip::OnViMessage(ViMessageEvent& event)
{
    // Other messages are skipped so that further handlers can see them.
    if (event.GetMessage() == WM_LANGUAGE_CHANGED)
        OnLanguageChanged();
    else
        event.Skip();
}
