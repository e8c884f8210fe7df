/*
 * Holds what a list drag needs whatever the lists are: the three cursors and the life of the drag
 * picture. The derived class creates the picture and sets the source; this base hides, shows and
 * removes it, at the latest on destruction.
 */
#include "photos/ui/step/ListDragHelperBase.h"

#include "ui/controls/ControlResources.h"

#include <wx/image.h>
#include <wx/popupwin.h>

namespace {

constexpr unsigned kCopyCursor = 205;

wxCursor LoadCopyCursor()
{
    const wxBitmap bitmap = LoadControlBitmap(kCopyCursor);
    if (!bitmap.IsOk())
        return wxCursor(wxCURSOR_HAND);
    wxImage image = bitmap.ConvertToImage();
    // The point of the cursor that counts as the pointer position, near its top-left corner. It is
    // set on the image because a wxBitmap carries no hot spot.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 1);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
    return wxCursor(image);
}

} // namespace

CListDragHelperBase::CListDragHelperBase(wxWindow* owner)
    : m_owner(owner), m_arrow(wxCURSOR_ARROW), m_no(wxCURSOR_NO_ENTRY), m_copy(LoadCopyCursor())
{
}

CListDragHelperBase::~CListDragHelperBase()
{
    DeletePicture();
}

// A picture hidden by ShowPicture still exists, so hiding it does not end the drag.
bool CListDragHelperBase::IsDragging() const
{
    return m_picture != nullptr && m_source != nullptr;
}

void CListDragHelperBase::ShowPicture(bool show)
{
    if (m_picture)
        m_picture->Show(show);
}

void CListDragHelperBase::DeletePicture()
{
    if (m_picture) {
        m_picture->Hide();
        m_picture->Destroy();
        // Cleared so that a repeated call does nothing and IsDragging turns false.
        m_picture = nullptr;
    }
}
