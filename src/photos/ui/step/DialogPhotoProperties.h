#pragma once
#include "platform/imaging/ImageObj.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class CHyperlinkStatic;
class wxTextCtrl;

// Title, description and link of the photo selected in the storyboard. With several photos
// selected only the link can be edited, and applied to the selected or to all photos.
class CDialogPhotoProperties : public wxPanel {
public:
    static constexpr int kDialogId = 321;
    enum ControlId {
        ID_TITLE_LABEL = 1035,
        ID_TITLE = 1036,
        ID_DESCRIPTION_LABEL = 1080,
        ID_DESCRIPTION = 1081,
        ID_LINK_LABEL = 1085,
        ID_LINK = 1086,
        ID_CHECK_VALID = 1087,
        ID_APPLY_TO_ALL = 1196,
        ID_APPLY_TO_SELECTED = 1197,
    };
    // Where the description help page lies on the product's web site.
    static constexpr const char* kDescriptionHelpPage = "descirption_format_how.html";

    CDialogPhotoProperties(wxWindow* parent, int id = kDialogId);

    // The photo whose texts are edited, or null when not exactly one photo is selected.
    void SetPhoto(_PHOTO_LIST_NODE* photo);
    _PHOTO_LIST_NODE* GetPhoto() const { return m_photo; }

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxTextCtrl* GetDescriptionEdit() const { return m_description; }
    wxTextCtrl* GetLinkEdit() const { return m_link; }
    CHyperlinkStatic* GetDescriptionLink() const { return m_help; }

    void OnCheckValid();
    void OnApplyToSelected();
    void OnApplyToAll();

private:
    void PlaceControls();
    void OnEditChanged();
    void OnPaint(wxPaintEvent& event);

    _PHOTO_LIST_NODE* m_photo = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_link = nullptr;
    CHyperlinkStatic* m_help = nullptr;
    wxBitmap m_background;
    bool m_filling = false;
};
