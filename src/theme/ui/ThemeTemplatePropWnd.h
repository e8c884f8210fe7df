#pragma once
#include <wx/panel.h>

class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPaintEvent;
class wxSizeEvent;

// One tab of the template property editor: the properties of one template group in a grid,
// with the description area below them that also shows the selected property's preview. The
// list has a flat frame of the visual style's edge colour.
class CThemeTemplatePropWnd : public wxPanel {
public:
    CThemeTemplatePropWnd(wxWindow* parent, int id);

    wxPropertyGrid* GetGrid() const { return m_grid; }
    // Empties the list.
    void Clear();
    // Ends the edit in progress, committing its value, and selects nothing.
    void EndEdit();
    // The description area below the grid, in client coordinates.
    wxRect GetDescriptionRect() const;
    // Draws the description area again (the selected property's value or preview changed).
    void RefreshDescription();
    // The list holding a property's grid, or null.
    static CThemeTemplatePropWnd* FromGrid(wxPropertyGrid* grid);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSelected(wxPropertyGridEvent& event);
    void LayoutGrid();
    // The description follows the grid's selection; the one it leaves hides its preview.
    void FollowSelection();

    wxPropertyGrid* m_grid;
    wxPGProperty* m_described = nullptr; // the property the description area shows
};
