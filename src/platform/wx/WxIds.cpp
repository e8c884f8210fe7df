#include "WxIds.h"

#include <wx/defs.h>

namespace wxids {

int ToWx(int id)
{
    if (id == 1)
        return wxID_OK;
    if (id == 2)
        return wxID_CANCEL;
    if (id >= kReservedFirst && id <= kReservedLast)
        return kMappedFirst + (id - kReservedFirst);
    return id;
}

int FromWx(int wxId)
{
    if (wxId == wxID_OK)
        return 1;
    if (wxId == wxID_CANCEL)
        return 2;
    if (wxId >= kMappedFirst && wxId <= kMappedFirst + (kReservedLast - kReservedFirst))
        return kReservedFirst + (wxId - kMappedFirst);
    return wxId;
}

} // namespace wxids
