/*
 * Presents templates by row number over pointers it does not own, with the base class calling the
 * protected overrides to measure and paint.
 */
#pragma once
#include <wx/vlbox.h>

#include <vector>

class CThemeTemplateClassItem;

// The templates of one class as thumbnails with numbered captions.
class CPresetListBox : public wxVListBox {
public:
    CPresetListBox(wxWindow* parent, int id);

    void SetItemSize(int width, int height);
    void SetItems(const std::vector<CThemeTemplateClassItem*>& items);
    CThemeTemplateClassItem* GetItem(int index) const;
    // Gives wxNOT_FOUND when the template is not in the list.
    int FindItem(const CThemeTemplateClassItem* item) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    int m_itemWidth = 160;
    // The height of each row until SetItemSize changes it.
    int m_itemHeight = 120;
    // The position here is the row number.
    std::vector<CThemeTemplateClassItem*> m_items;
};
