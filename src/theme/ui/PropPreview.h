#pragma once
#include <wx/gdicmn.h>

class wxDC;

// A property that shows a preview below its description in the property list's description
// area (a colour, a picture or a movie).
class CPropPreview {
public:
    // Draws the preview into square (list client coordinates), its frame included.
    virtual void DrawPreview(wxDC& dc, const wxRect& square) = 0;
    // The description area stops showing this property (another one was selected, or none).
    virtual void OnPreviewHidden() {}

protected:
    ~CPropPreview() = default;
};
