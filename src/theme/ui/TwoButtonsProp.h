#pragma once
#include <wx/bitmap.h>
#include <wx/propgrid/props.h>

class CThemeTemplateItem;

// A text property with two small buttons beside its value (the background property's colour and
// image buttons). The buttons show the two pictures of "buttons.bmp" and the item's tips.
class CTwoButtonsProp : public wxStringProperty {
public:
    CTwoButtonsProp(const wxString& label, const wxString& value, const wxString& bitmapFile, CThemeTemplateItem* item);

    const wxPGEditor* DoGetEditorClass() const override;

    // Called by the editor when a button is clicked; true when the value changed.
    virtual bool OnLeftButton(wxPropertyGrid* grid) = 0;
    virtual bool OnRightButton(wxPropertyGrid* grid) = 0;

    // Called when the in-place text editor was made, to set it up further.
    virtual void OnEditorCreated(wxWindow* editor) { (void)editor; }

    wxString GetLeftButtonTips() const;
    wxString GetRightButtonTips() const;
    const wxBitmap& GetButtonImage(int index) const { return m_images[index]; }

protected:
    CThemeTemplateItem* m_item;

private:
    wxBitmap m_images[2];
};
