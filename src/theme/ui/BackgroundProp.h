#pragma once
#include "theme/ui/PropPreview.h"
#include "theme/ui/PropThumbnail.h"
#include "theme/ui/TwoButtonsProp.h"

#include <cstdint>
#include <string>

// A background: a colour (six hexadecimal digits, red in the low byte) or an image file, chosen
// with the left and right buttons. In colour mode the value cell shows a swatch and the colour is
// typed in a masked edit; the description area shows the colour or the picture.
class CBackgroundProp : public CTwoButtonsProp, public CPropPreview {
public:
    CBackgroundProp(const wxString& label, const wxString& value, const wxString& bitmapFile,
                    const wxString& description, CThemeTemplateItem* item);

    bool OnLeftButton(wxPropertyGrid* grid) override;
    bool OnRightButton(wxPropertyGrid* grid) override;
    void OnEditorCreated(wxWindow* editor) override;
    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;
    void OnSetValue() override;
    wxString ValueToString(wxVariant& value, int argFlags) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags) const override;
    void DrawPreview(wxDC& dc, const wxRect& square) override;

    bool IsColourMode() const { return !m_imageMode; }
    std::uint32_t GetColour() const { return m_colour; }
    const std::string& GetImagePath() const { return m_imagePath; }
    bool HasThumbnail() const { return m_thumbnail.IsOk(); }
    // Takes a value as typed or chosen: an existing image, or a colour.
    void ApplyText(const std::string& text);

private:
    void SetImageMode(bool imageMode);

    bool m_imageMode = false;
    std::uint32_t m_colour = 0;
    std::string m_imagePath;
    CPropThumbnail m_thumbnail{true};
};
