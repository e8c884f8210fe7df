/*
 * Edits a file or folder setting of a theme template in a property grid. The property's value is
 * the stored form, shortened where possible, while m_absolutePath holds the full path;
 * MakeAbsolute and MakeRelative convert between them, and a folder is never shortened. OnSetValue
 * brings the full path up to date after a new value. DrawPreview uses that path to draw an image
 * thumbnail or place a movie window over the square, and m_drawnPath remembers what was drawn
 * last.
 */
#include "theme/ui/FileSelectorProp.h"

#include "theme/model/TemplatePaths.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/model/ThemeTemplateItemFileSelector.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeTemplatePropWnd.h"

#include <wx/dc.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/propgrid/propgrid.h>

namespace {

// The template's filter ends with "||"; wx wants the pairs only.
wxString ToWildcard(const wxString& filter)
{
    wxString wildcard = filter;
    // Turns "Flash|*.swf||" into "Flash|*.swf"; a filter that is empty or made of bars alone gives
    // the default wildcard.
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard;
}

} // namespace

CFileSelectorProp::CFileSelectorProp(const wxString& label, const wxString& value, const wxString& defaultExt,
                                     const wxString& filter, const wxString& description, CThemeTemplateItem* item)
    : wxLongStringProperty(label, wxPG_LABEL, value), m_defaultExt(defaultExt), m_filter(filter), m_item(item)
{
    SetClientData(item);
    SetHelpString(description);
    m_absolutePath = MakeAbsolute(value.ToStdString(wxConvUTF8));
}

CFileSelectorProp::CFileSelectorProp(const wxString& label, const wxString& folder, CThemeTemplateItem* item,
                                     const wxString& description)
    : wxLongStringProperty(label, wxPG_LABEL, folder), m_folder(true), m_item(item)
{
    SetClientData(item);
    SetHelpString(description);
    m_absolutePath = folder.ToStdString(wxConvUTF8);
}

std::string CFileSelectorProp::BaseFolder() const
{
    // An item of another type gives no path base, so the result is empty.
    if (auto* item = dynamic_cast<CThemeTemplateItemFileSelector*>(m_item))
        return MakeProgramPath(item->GetPathBase(), "");
    return {};
}

std::string CFileSelectorProp::MakeAbsolute(const std::string& value) const
{
    const std::string path = ToSlashes(value);
    // Folders and full paths come back with only their slashes converted. A relative value needs
    // the item's path base; with an item of another type it is returned still relative.
    if (m_folder || !IsRelativeFileValue(path))
        return path;
    if (auto* item = dynamic_cast<CThemeTemplateItemFileSelector*>(m_item))
        return MakeProgramPath(item->GetPathBase(), path);
    return path;
}

std::string CFileSelectorProp::MakeRelative(const std::string& path) const
{
    if (m_folder)
        return path;
    // The bare name only when it leads back to this very file (the base folder may be found in
    // the user's data or in the shipped data).
    const std::string relative = MakeRelativeFileValue(path, BaseFolder());
    if (relative != path)
        return relative;
    // For a path ending in "/a.swf" the bare "a.swf" is tried: it is stored if MakeAbsolute turns
    // it back into the same path, otherwise the full path is.
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (!name.empty() && MakeAbsolute(name) == path)
        return name;
    return path;
}

wxString CFileSelectorProp::ValueToString(wxVariant& value, int) const
{
    // Paths are shown as they are, without the escaping of long texts.
    return value.GetString();
}

bool CFileSelectorProp::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    // A typed path is made absolute, then stored in its relative form again.
    m_absolutePath = MakeAbsolute(text.ToStdString(wxConvUTF8));
    const wxString stored = wxString::FromUTF8(MakeRelative(m_absolutePath));
    // False tells the grid that the value has not changed.
    if (variant.GetType() == "string" && variant.GetString() == stored)
        return false;
    variant = stored;
    return true;
}

// The value is written only after a confirmed choice; Cancel returns false and leaves it and
// m_absolutePath alone.
bool CFileSelectorProp::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    const std::string current = MakeAbsolute(value.GetString().ToStdString(wxConvUTF8));
    std::string chosen;
    if (m_folder) {
        wxDirDialog dialog(grid, GetLabel(), wxString::FromUTF8(current));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        chosen = dialog.GetPath().ToStdString(wxConvUTF8);
    } else {
        wxFileDialog dialog(grid, GetLabel(), wxString(), wxString(), ToWildcard(m_filter),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (!current.empty())
            dialog.SetPath(wxString::FromUTF8(current));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        chosen = dialog.GetPath().ToStdString(wxConvUTF8);
    }
    m_absolutePath = chosen;
    value = wxString::FromUTF8(MakeRelative(chosen));
    return true;
}

void CFileSelectorProp::OnSetValue()
{
    // However the value came (typed, chosen, set), the full path follows it.
    m_absolutePath = MakeAbsolute(GetValue().GetString().ToStdString(wxConvUTF8));
}

namespace {

bool IsSwfFile(const std::string& path)
{
    // The file must exist as well, so a missing movie gets no preview window.
    return HasExtensionIn(path, {"swf"}) && IsRegularFile(path);
}

// Walks up from the grid through its parents; null means the grid does not stand inside such a
// window, and the callers then leave the movie preview out.
CThemeTemplateManagerUIWnd* TabWindowOf(wxPGProperty* property)
{
    wxPropertyGrid* grid = property->GetGrid();
    for (wxWindow* window = grid; window; window = window->GetParent())
        if (auto* tabs = dynamic_cast<CThemeTemplateManagerUIWnd*>(window))
            return tabs;
    return nullptr;
}

} // namespace

void CFileSelectorProp::DrawPreview(wxDC& dc, const wxRect& square)
{
    if (m_folder)
        return;
    CThemeTemplateManagerUIWnd* tabs = TabWindowOf(this);
    // The movie has its own window, which painting the square cannot remove, so it is hidden when
    // the path changes from a movie to something else. From movie to movie it stays and gets the
    // new path.
    if (m_absolutePath != m_drawnPath && IsSwfFile(m_drawnPath) && !IsSwfFile(m_absolutePath) && tabs)
        tabs->HideSwfPreview();
    m_drawnPath = m_absolutePath;

    dc.SetPen(wxPen(wxColour(168, 189, 216)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (CPropThumbnail::IsImagePath(m_absolutePath)) {
        m_thumbnail.SetPath(m_absolutePath);
        // An image that cannot be loaded leaves a dark brush, and the DrawRectangle at the end
        // then fills the square with it.
        if (m_thumbnail.IsOk())
            m_thumbnail.Draw(dc, wxRect(square).Deflate(1), false);
        else
            dc.SetBrush(wxBrush(wxColour(12, 34, 100)));
    } else if (IsSwfFile(m_absolutePath) && tabs) {
        // The movie plays in its own window over the square.
        wxPropertyGrid* grid = GetGrid();
        const wxRect inner = wxRect(square).Deflate(1);
        tabs->ShowOrMoveSwfPreview(wxRect(grid->GetParent()->ClientToScreen(inner.GetTopLeft()), inner.GetSize()),
                                   m_absolutePath);
    }
    dc.DrawRectangle(square);
}

void CFileSelectorProp::OnPreviewHidden()
{
    if (IsSwfFile(m_absolutePath))
        if (CThemeTemplateManagerUIWnd* tabs = TabWindowOf(this))
            tabs->HideSwfPreview();
    // The next DrawPreview then starts as if nothing had been drawn.
    m_drawnPath.clear();
}
