#pragma once

class wxWindow;

// Makes a property's in-place text editor a masked edit for a colour: hexadecimal digits only,
// at most digits of them, read-only unless editable.
void ApplyHexMask(wxWindow* editor, int digits, bool editable);
