#pragma once

class wxWindow;

// Makes a property's in-place text editor a masked edit for a colour: a leading '#' and
// hexadecimal digits only (the shown "#RRGGBB" form or the template's own digits), at most
// maxLength characters, read-only unless editable.
void ApplyHexMask(wxWindow* editor, int maxLength, bool editable);
