#pragma once
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <string>

// A small picture of an image file for a property's value cell, read again only when the path
// changes. Files that are not readable images leave it empty.
class CPropThumbnail {
public:
    // Pictures are kept 200 pixels wide: exactly (scaled up or down) when exactWidth is set,
    // else at most (narrower ones are kept).
    explicit CPropThumbnail(bool exactWidth = false) : m_exactWidth(exactWidth) {}

    // Whether the path names a picture the editor previews (jpg, jpeg, gif, png).
    static bool IsImagePath(const std::string& path);

    void SetPath(const std::string& path);
    bool IsOk() const { return m_bitmap.IsOk(); }
    // Draws the picture fitted into rect and centred, keeping its proportions; a picture that
    // fits is enlarged only when enlarge is set.
    void Draw(wxDC& dc, const wxRect& rect, bool enlarge = true) const;

private:
    bool m_exactWidth;
    std::string m_path;
    wxImage m_image;
    mutable wxBitmap m_bitmap;
    mutable wxSize m_drawnSize;
};
