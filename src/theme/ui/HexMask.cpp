/*
 * Restricts a wxTextCtrl to the text of a hexadecimal colour by giving it a validator, a length
 * limit and an editable state; an editor of another kind is left unchanged.
 */
#include "theme/ui/HexMask.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

// Hexadecimal digits, with one '#' allowed only as the first character.
class CColourTextValidator : public wxTextValidator {
public:
    CColourTextValidator() : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST)
    {
        SetCharIncludes("#0123456789ABCDEFabcdef");
    }
    wxObject* Clone() const override { return new CColourTextValidator(*this); }
    wxString IsValid(const wxString& text) const override
    {
        const wxString error = wxTextValidator::IsValid(text);
        if (!error.empty())
            return error;
        // The search starts at index 1, so "#12AB" passes and "12#AB" is refused; the base check
        // has already ruled out other characters.
        return text.find('#', 1) == wxString::npos ? wxString() : wxString("'#' only leads a colour");
    }
};

} // namespace

void ApplyHexMask(wxWindow* editor, int maxLength, bool editable)
{
    auto* text = wxDynamicCast(editor, wxTextCtrl);
    if (!text)
        return;
    text->SetValidator(CColourTextValidator());
    text->SetMaxLength(maxLength);
    text->SetEditable(editable);
}
