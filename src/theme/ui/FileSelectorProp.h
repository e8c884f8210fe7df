#pragma once
#include "theme/ui/PropPreview.h"
#include "theme/ui/PropThumbnail.h"

#include <wx/propgrid/props.h>

#include <string>

class CThemeTemplateItem;

// A file (or folder) property. A file inside the item's base folder is stored as its bare name,
// any other file with its full path; the button opens the file or folder dialog. The description
// area previews a picture, or plays a movie over its square.
class CFileSelectorProp : public wxLongStringProperty, public CPropPreview {
public:
    // Files: filter in the "label|pattern|...||" form of the template.
    CFileSelectorProp(const wxString& label, const wxString& value, const wxString& defaultExt, const wxString& filter,
                      const wxString& description, CThemeTemplateItem* item);
    // Folders.
    CFileSelectorProp(const wxString& label, const wxString& folder, CThemeTemplateItem* item,
                      const wxString& description);

    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
    wxString ValueToString(wxVariant& value, int argFlags) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags) const override;
    void OnSetValue() override;
    void DrawPreview(wxDC& dc, const wxRect& square) override;
    void OnPreviewHidden() override;

    // The full path of a value: relative values lie in the item's base folder.
    std::string MakeAbsolute(const std::string& value) const;
    // The stored form of a full path.
    std::string MakeRelative(const std::string& path) const;
    const std::string& GetAbsolutePath() const { return m_absolutePath; }

private:
    std::string BaseFolder() const;

    bool m_folder = false;
    wxString m_defaultExt;
    wxString m_filter;
    CThemeTemplateItem* m_item;
    mutable std::string m_absolutePath; // follows the text as it is read back
    std::string m_drawnPath;            // the path the description showed last
    CPropThumbnail m_thumbnail;
};
