#pragma once
#include "ui/layout/LayoutManager.h"

#include <wx/bitmap.h>
#include <wx/window.h>

// A splitter between two entries of its parent's layout map. Dragging it shows a tracker line;
// releasing the mouse sends the layout message "splitter moved" (code 2) with the move to the
// parent, which shifts the neighbours. Esc or a lost capture cancels the drag silently.
class CSizerBar : public wxWindow {
public:
    CSizerBar();
    ~CSizerBar() override;

    // id must name a splitter entry of the parent's map with a sibling before and after it.
    bool Create(wxWindow* parent, CLayoutManager* manager, int id, const wxRect& rect = wxRect(), long style = 0);

    // A bar wider than tall lies horizontally and moves up and down.
    bool IsHorizontal();
    bool IsDragging() const { return m_dragging; }

    // Paints the bar into dc: a flat or gradient face and the grip centred on it.
    void Draw(wxDC& dc);

protected:
    virtual void DrawTracker(const wxRect& screenRect);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    bool AcceptsFocus() const override { return m_dragging; }

    wxPoint ClampToAxis(wxPoint point) const;
    void EraseTracker();
    void EndDrag();
    int SpecId() const;

    CLayoutManager* m_manager = nullptr;
    int m_orientation = -1; // -1 undecided, 0 vertical bar, 1 horizontal bar
    bool m_dragging = false;
    wxRect m_tracker; // screen coordinates
    wxPoint m_start;
    wxPoint m_last;
    LayoutBox m_limit; // range of pointer positions (edges included), bar client coordinates
    wxWindow* m_focusBefore = nullptr;
    wxBitmap m_gripVertical;   // 352
    wxBitmap m_gripHorizontal; // 351
    wxWindow* m_trackerWindow = nullptr;
};
