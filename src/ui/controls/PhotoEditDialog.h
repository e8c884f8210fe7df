#pragma once
#include "platform/imaging/ImageObj.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <string>

class wxSlider;
class wxStaticText;
class CPhotoEditPreview;

// The photo-list library's editing dialog: crop (drag over the preview), turn in quarter turns
// or straighten by up to 45 degrees either way, brightness and contrast. The preview is rendered
// by the same code that renders the photo for publishing, so what the user sees is what the
// slideshow gets. OK stores the edits in the photo's edit data.
class CPhotoEditDialog : public wxDialog {
public:
    static constexpr int kDialogId = 2206;
    enum ControlId {
        ID_ROTATE_LEFT = 1401,
        ID_ROTATE_RIGHT = 1402,
        ID_STRAIGHTEN_LABEL = 1403,
        ID_STRAIGHTEN = 1404,
        ID_BRIGHTNESS_LABEL = 1405,
        ID_BRIGHTNESS = 1406,
        ID_CONTRAST_LABEL = 1407,
        ID_CONTRAST = 1408,
        ID_RESET_CROP = 1409,
        ID_RESET_ALL = 1410,
        ID_CROP_HINT = 1411,
    };

    CPhotoEditDialog(wxWindow* parent, const _PHOTO_LIST_NODE& photo);
    ~CPhotoEditDialog() override;

    const PhotoEditData& GetEditData() const { return m_edit; }
    void SetEditData(const PhotoEditData& edit);

    // The edit steps the controls make, usable without the mouse.
    void TurnQuarter(int direction); // -1 counterclockwise, 1 clockwise
    void SetStraighten(int degrees);
    void SetBrightness(int value);
    void SetContrast(int value);
    // Crop to a rectangle given in fractions of the turned photo; an empty one is refused.
    bool SetCropFractions(double left, double top, double right, double bottom);
    void ResetCrop();
    void ResetAll();

    // The preview picture as it stands (turned and toned, not cropped); rendered on demand.
    const wxImage& GetPreviewImage();

private:
    void BuildControls();
    void SyncControls();
    void SchedulePreview();
    void RenderPreview();
    int QuarterTurns() const;
    int FineDegrees() const;
    void SetRotation(int quarters, int fine);

    _PHOTO_LIST_NODE m_photo;
    PhotoEditData m_edit;
    CPhotoEditPreview* m_preview = nullptr;
    wxSlider* m_straighten = nullptr;
    wxSlider* m_brightness = nullptr;
    wxSlider* m_contrast = nullptr;
    wxStaticText* m_straightenLabel = nullptr;
    wxStaticText* m_brightnessLabel = nullptr;
    wxStaticText* m_contrastLabel = nullptr;
    wxTimer m_renderTimer;
    std::string m_previewFile;
    wxImage m_previewImage;
    bool m_previewStale = true;
};

// Runs the editing dialog for photo index of the list. When the user confirms a change, the
// photo's edit data takes it and message (WM_PHOTO_EDITED) is posted to owner with the index as
// wParam. Returns 1 when the edits changed, 0 when nothing changed, -1 for a bad index.
long ShowProcessDialog(CImageObj& images, int index, wxWindow* owner, unsigned message);
