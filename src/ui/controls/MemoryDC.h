#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

// Double buffer for a paint handler: drawing goes to an off-screen bitmap covering the target's
// clip box (the whole DC when nothing is clipped), filled with the target's background colour
// first; the destructor copies the result to the target at the same place. A printer target is
// drawn on directly.
class CMemoryDC : public wxMemoryDC {
public:
    explicit CMemoryDC(wxDC& target);
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // The area covered, in the target's logical coordinates.
    const wxRect& GetBox() const { return m_box; }
    bool IsOffScreen() const { return m_offScreen; }
    // The DC to draw on: this one when off-screen, else the target.
    wxDC& Target() { return m_offScreen ? static_cast<wxDC&>(*this) : m_target; }

private:
    wxDC& m_target;
    wxRect m_box;
    wxBitmap m_bitmap;
    bool m_offScreen = false;
};
