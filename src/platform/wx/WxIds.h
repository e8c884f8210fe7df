#pragma once

// Controls and commands keep their historic numeric ids, but wxWidgets reserves 4999..5999 for
// its stock ids (wxID_OK is 5100) and takes menu ids only below 0x7FFF. Such ids move to
// private blocks through this one table; 1 and 2 are OK and Cancel. Every window or menu id
// that may fall into those ranges goes through ToWx when created and FromWx when read.
namespace wxids {

int ToWx(int id);
int FromWx(int wxId);

} // namespace wxids
