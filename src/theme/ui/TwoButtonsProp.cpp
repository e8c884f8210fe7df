#include "theme/ui/TwoButtonsProp.h"

#include "app/core/Localisation.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateItemTwoButtons.h"

#include <wx/image.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

namespace {

// Text editor with the two buttons of a CTwoButtonsProp on its right.
class CTwoButtonsEditor : public wxPGTextCtrlEditor {
public:
    wxString GetName() const override { return "ThemeTwoButtons"; }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override
    {
        auto* prop = static_cast<CTwoButtonsProp*>(property);
        auto* buttons = new wxPGMultiButton(grid, size);
        for (int i = 0; i < 2; ++i) {
            if (prop->GetButtonImage(i).IsOk())
                buttons->Add(prop->GetButtonImage(i));
            else
                buttons->Add(i == 0 ? "#" : "...");
        }
        buttons->GetButton(0)->SetToolTip(prop->GetLeftButtonTips());
        buttons->GetButton(1)->SetToolTip(prop->GetRightButtonTips());
        wxPGWindowList windows = wxPGTextCtrlEditor::CreateControls(grid, property, pos, buttons->GetPrimarySize());
        buttons->Finalize(grid, pos);
        prop->OnEditorCreated(windows.GetPrimary());
        windows.SetSecondary(buttons);
        return windows;
    }

    bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override
    {
        if (event.GetEventType() == wxEVT_BUTTON) {
            auto* buttons = static_cast<wxPGMultiButton*>(grid->GetEditorControlSecondary());
            auto* prop = static_cast<CTwoButtonsProp*>(property);
            const wxString before = prop->GetValueAsString();
            bool changed = false;
            if (buttons && event.GetId() == buttons->GetButtonId(0))
                changed = prop->OnLeftButton(grid);
            else if (buttons && event.GetId() == buttons->GetButtonId(1))
                changed = prop->OnRightButton(grid);
            if (changed && prop->GetValueAsString() != before) {
                prop->SetValueInEvent(prop->GetValue());
                if (auto* text = wxDynamicCast(control, wxTextCtrl))
                    text->ChangeValue(prop->GetValueAsString());
                grid->RefreshProperty(prop);
                return true;
            }
            return false;
        }
        return wxPGTextCtrlEditor::OnEvent(grid, property, control, event);
    }
};

const wxPGEditor* TwoButtonsEditor()
{
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CTwoButtonsEditor());
    return editor;
}

} // namespace

CTwoButtonsProp::CTwoButtonsProp(const wxString& label, const wxString& value, const wxString& bitmapFile,
                                 CThemeTemplateItem* item)
    : wxStringProperty(label, wxPG_LABEL, value), m_item(item)
{
    SetClientData(item);
    // Two 14 x 14 pictures side by side; magenta is transparent. A missing file leaves text buttons.
    wxImage strip;
    const std::string path = MakeProgramPath("UI/PropControl", bitmapFile.ToStdString(wxConvUTF8));
    if (IsRegularFile(path) && strip.LoadFile(wxString::FromUTF8(path)) && strip.GetWidth() >= 28 &&
        strip.GetHeight() >= 14) {
        for (int i = 0; i < 2; ++i) {
            wxImage part = strip.GetSubImage(wxRect(i * 14, 0, 14, 14));
            part.SetMaskColour(255, 0, 255);
            m_images[i] = wxBitmap(part);
        }
    }
}

const wxPGEditor* CTwoButtonsProp::DoGetEditorClass() const
{
    return TwoButtonsEditor();
}

wxString CTwoButtonsProp::GetLeftButtonTips() const
{
    if (auto* item = dynamic_cast<CThemeTemplateItemTwoButtons*>(m_item))
        return wxString::FromUTF8(TranslateWord(item->GetLeftButtonTips()));
    return {};
}

wxString CTwoButtonsProp::GetRightButtonTips() const
{
    if (auto* item = dynamic_cast<CThemeTemplateItemTwoButtons*>(m_item))
        return wxString::FromUTF8(TranslateWord(item->GetRightButtonTips()));
    return {};
}
