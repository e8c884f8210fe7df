#pragma once
#include "platform/core/MessageTarget.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class WxMessageTarget;
class ViMessageEvent;

// One button of a strip: its rectangle in the strip's client coordinates and the command id
// posted when it is clicked.
struct ImageButtonRecord {
    int enabled = 1;
    int commandId = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int tooltipId = 0;
};

// A row of buttons painted from four bitmaps (normal, hover, pressed, disabled). A click posts
// the owner's message with the button's command id as wParam. Tab bars disable the current tab,
// so the disabled bitmap doubles as the "selected" look.
class CImageButtonStrip : public wxWindow {
public:
    static constexpr int kMaxButtons = 100;

    CImageButtonStrip() = default;
    CImageButtonStrip(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~CImageButtonStrip() override;

    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // bitmapIds: normal, hover, pressed, disabled. At most kMaxButtons records are kept.
    void SetButtons(int count, const ImageButtonRecord* records, const unsigned bitmapIds[4], int unused = 0);
    // Where clicks go: a message target, or a window that receives them as ViMessageEvent.
    void SetNotify(MessageTarget* target, unsigned message);
    void SetNotify(wxEvtHandler* window, unsigned message);
    void CreateToolTips(int flags);

    int DisableButton(int commandId, int repaint);
    int EnableButton(int commandId, int repaint);
    void EnableAllButtons(int repaint);

    // Reloads the bitmaps and tooltips from the current language.
    void OnLanguageChanged();

    int GetButtonCount() const { return m_count; }
    const ImageButtonRecord& GetButton(int index) const { return m_buttons[index]; }
    int GetHoverIndex() const { return m_hover; }
    int GetPressedIndex() const { return m_pressed; }
    wxSize GetNormalBitmapSize() const { return m_normalSize; }
    wxString GetButtonToolTip(int index) const;

    // Paints the strip as it looks now into dc (the paint handler's work).
    void Draw(wxDC& dc);

private:
    enum { kHover, kNormal, kPressed, kDisabled };

    int SetEnabled(int commandId, int enabled, int repaint);
    int HitTest(const wxPoint& point, bool enabledOnly) const;
    void LoadBitmaps();
    void UpdateToolTip(int index);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnViMessage(ViMessageEvent& event);

    int m_count = 0;
    std::array<ImageButtonRecord, kMaxButtons> m_buttons{};
    std::array<wxBitmap, 4> m_bitmaps;
    wxSize m_normalSize;
    int m_hover = -1;
    int m_pressed = -1;
    MessageTarget* m_target = nullptr;
    std::shared_ptr<WxMessageTarget> m_ownTarget;
    unsigned m_message = 0;
    bool m_captured = false;
    bool m_toolTips = false;
    std::vector<wxString> m_toolTipTexts;
    int m_shownToolTip = -1;
    std::array<unsigned, 4> m_bitmapIds{};
    int m_toolTipFlags = 0;
    bool m_loaded = false;
};
