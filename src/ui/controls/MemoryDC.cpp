/*
 * Buffers drawing in a bitmap the size of the target's clip box; the constructor prepares and
 * fills it, and the destructor copies it back.
 */
#include "ui/controls/MemoryDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <wx/dcprint.h>

CMemoryDC::CMemoryDC(wxDC& target) : m_target(target)
{
    wxCoord x = 0, y = 0, w = 0, h = 0;
    target.GetClippingBox(&x, &y, &w, &h);
    if (w <= 0 || h <= 0) {
        const wxSize size = target.GetSize();
        x = target.DeviceToLogicalX(0);
        y = target.DeviceToLogicalY(0);
        w = size.x;
        h = size.y;
    }
    m_box = wxRect(x, y, w, h);

    const bool printing = dynamic_cast<wxPrinterDC*>(&target) != nullptr;
    if (!printing && w > 0 && h > 0) {
        m_bitmap.Create(w, h, 24);
        SelectObject(m_bitmap);
        if (wxMemoryDC::IsOk()) {
            m_offScreen = true;
            // Callers keep the target's coordinates: with a box at (40, 20), that point lands on
            // bitmap pixel (0, 0).
            SetDeviceOrigin(-x, -y);
            SetFont(target.GetFont());
        }
    }
    wxDC& dc = Target();
    wxColour background = target.GetBackground().IsOk() ? target.GetBackground().GetColour() : *wxWHITE;
    if (!background.IsOk())
        background = *wxWHITE;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(m_box);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

CMemoryDC::~CMemoryDC()
{
    if (!m_offScreen)
        return;
    m_target.Blit(m_box.x, m_box.y, m_box.width, m_box.height, this, m_box.x, m_box.y);
    // The bitmap is a member and dies before the wxMemoryDC base, so it is deselected first.
    SelectObject(wxNullBitmap);
}
