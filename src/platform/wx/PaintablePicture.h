#pragma once
#include <memory>

#include <wx/gdicmn.h>

class wxDC;
class wxImage;

// A picture held in the form the screen's drawing library paints from, made from a decoded image
// on any thread. A large skin converted this way on a worker costs the GUI thread no conversion
// when it is first painted, where a wxBitmap converts itself on the GUI thread at its first use.
class CPaintablePicture {
public:
    CPaintablePicture() = default;
    // Keeps the image's alpha when it has one; an image that is not OK makes no picture.
    explicit CPaintablePicture(const wxImage& image);

    bool IsOk() const { return m_surface != nullptr; }
    wxSize GetSize() const { return m_size; }

    // Paints the part source of the picture over target (logical units of dc), stretched when the
    // sizes differ, each pixel repeated rather than blended with its neighbours. False, painting
    // nothing, when dc does not draw through the drawing library.
    bool Draw(wxDC& dc, const wxRect& target, const wxRect& source) const;

private:
    std::shared_ptr<void> m_surface;
    wxSize m_size;
};
