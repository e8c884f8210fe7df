#include "theme/ui/HexMask.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

void ApplyHexMask(wxWindow* editor, int digits, bool editable)
{
    auto* text = wxDynamicCast(editor, wxTextCtrl);
    if (!text)
        return;
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
    validator.SetCharIncludes("01234567890ABCDEFabcdef");
    text->SetValidator(validator);
    text->SetMaxLength(digits);
    text->SetEditable(editable);
}
