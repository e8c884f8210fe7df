/*
 * Puts the current language's texts and pictures into windows and menus. Texts are looked up by
 * numeric control or command id, and an empty answer leaves the label that is already there.
 * Language pictures share one decoding routine that tries the language's own file first and the
 * shipped PNG second. A prefetch can run that routine early on a worker, and the matching load
 * then takes the result by its key.
 */
#include "ui/shell/LangWindow.h"

#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/core/SpecialFolders.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/PicturePrefetch.h"

#include <wx/bitmap.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>


namespace {

bool TakesText(wxWindow* window)
{
    // Entry fields and lists hold the user's data, not a caption.
    return !dynamic_cast<wxTextCtrl*>(window) && !dynamic_cast<wxComboBox*>(window) &&
           !dynamic_cast<wxListBox*>(window) && !dynamic_cast<wxTopLevelWindow*>(window);
}

void TranslateChildren(wxWindow* parent, int dialogId)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (dynamic_cast<wxTopLevelWindow*>(child))
            continue; // owned dialogs translate themselves
        const int id = wxids::FromWx(child->GetId());
        if (id > 0 && TakesText(child)) {
            const std::string text = GetLangDialogText(dialogId, id);
            if (!text.empty())
                child->SetLabel(wxString::FromUTF8(text));
        }
        // Controls that take no text are descended into as well, so a label inside a panel without
        // an id is still reached.
        TranslateChildren(child, dialogId);
    }
}

// Lays out again every sizer below and at window, deepest first, so controls whose texts changed
// get the room the new texts need.
void RelayoutSizers(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (!dynamic_cast<wxTopLevelWindow*>(child))
            RelayoutSizers(child);
    if (window->GetSizer())
        window->Layout();
}

void TranslateMenuItems(wxMenu* menu)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const int id = wxids::FromWx(item->GetId());
        if (!item->IsSubMenu() && id > 0) {
            const std::string text = GetLangMenuText(id);
            // The new label replaces the whole old one, including the shortcut after the tab, so a
            // language text has to bring its own.
            if (!text.empty())
                item->SetItemLabel(wxString::FromUTF8(text));
        }
        if (wxMenu* sub = item->GetSubMenu())
            TranslateMenuItems(sub);
    }
}

} // namespace

void TranslateDialog(wxWindow* dialog, int dialogId)
{
    if (!dialog)
        return;
    TranslateChildren(dialog, dialogId);
    RelayoutSizers(dialog);
    const std::string title = GetLangDialogTitle(dialogId);
    if (!title.empty())
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(dialog))
            top->SetTitle(wxString::FromUTF8(title));
}

void TranslateMenu(wxMenuBar* menuBar)
{
    if (!menuBar)
        return;
    for (size_t position = 0; position < menuBar->GetMenuCount(); ++position) {
        const std::string text = GetLangMenuPopupText(static_cast<int>(position));
        if (!text.empty())
            menuBar->SetMenuLabel(position, wxString::FromUTF8(text));
        TranslateMenuItems(menuBar->GetMenu(position));
    }
}

void TranslateMenu(wxMenu* menu)
{
    if (menu)
        TranslateMenuItems(menu);
}

std::string GetResourceBitmapPath(int bitmapId)
{
    return GetDataFolder() + "UI/bitmaps/" + std::to_string(bitmapId) + ".png";
}

wxBitmap LoadResourceBitmap(int bitmapId)
{
    wxImage image;
    // Silences wxWidgets' log messages while in scope: a missing file shows only as a bitmap that
    // is not OK.
    wxLogNull quiet;
    if (!image.LoadFile(wxString::FromUTF8(GetResourceBitmapPath(bitmapId)), wxBITMAP_TYPE_PNG))
        return wxBitmap();
    return wxBitmap(image);
}

bool LoadLangBitmap(wxBitmap& bitmap, int bitmapId)
{
    const wxImage image = LoadLangImage(bitmapId);
    // The caller's bitmap is replaced either way; after a failure it is invalid rather than the
    // previous picture.
    bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    return bitmap.IsOk();
}

namespace {

wxImage DecodeLangImage(int bitmapId);

// Images and skins are kept apart: a skin is made ready for painting on the worker.
std::string ImageKey(int bitmapId)
{
    return "lang:" + std::to_string(bitmapId);
}

std::string SkinKey(int bitmapId)
{
    return "skin:" + std::to_string(bitmapId);
}

int IdOfKey(const std::string& key)
{
    // Both prefixes are five characters long, so the number starts at index 5: "skin:325" gives
    // 325. A new prefix must keep that length.
    return std::stoi(key.substr(5));
}

} // namespace

void PrefetchLangImages(std::vector<int> bitmapIds)
{
    std::vector<std::string> keys;
    for (int id : bitmapIds)
        keys.push_back(ImageKey(id));
    // The work captures nothing and recovers the id from the key, so it depends on no variable of
    // this call.
    PrefetchPictures(std::move(keys),
                     [](const std::string& key) { return PictureOfImage(DecodeLangImage(IdOfKey(key))); });
}

void PrefetchLangSkins(std::vector<int> bitmapIds)
{
    std::vector<std::string> keys;
    for (int id : bitmapIds)
        keys.push_back(SkinKey(id));
    PrefetchPictures(std::move(keys), [](const std::string& key) {
        PrefetchedPicture picture;
        picture.paintable = CPaintablePicture(DecodeLangImage(IdOfKey(key)));
        return picture;
    });
}

wxImage LoadLangImage(int bitmapId)
{
    if (std::optional<PrefetchedPicture> prefetched = TakePrefetchedPicture(ImageKey(bitmapId)))
        return ImageOfPicture(*prefetched);
    return DecodeLangImage(bitmapId);
}

CPaintablePicture LoadLangSkin(int bitmapId)
{
    if (std::optional<PrefetchedPicture> prefetched = TakePrefetchedPicture(SkinKey(bitmapId)))
        return prefetched->paintable;
    // Without a prefetched skin this goes through LoadLangImage, so a picture prefetched under the
    // plain image key is used before anything is decoded again.
    return CPaintablePicture(LoadLangImage(bitmapId));
}

namespace {

wxImage DecodeLangImage(int bitmapId)
{
    wxImage image;
    wxLogNull quiet;
    const std::string path = GetLangBitmapPath(bitmapId);
    // An empty path or a failed load falls through to the shipped file. No type is given here, so
    // the replacement may have any format with an image handler.
    if (!path.empty() && image.LoadFile(wxString::FromUTF8(path)))
        return image;
    if (!image.LoadFile(wxString::FromUTF8(GetResourceBitmapPath(bitmapId)), wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

} // namespace

void BroadcastLanguageChanged(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        ViMessageEvent event(WM_LANGUAGE_CHANGED, 0, 0);
        event.SetEventObject(child);
        // The handlers run at once, so a parent has dealt with the change before its children are
        // told. They must not add or remove siblings of their window, because this loop walks the
        // live child list.
        child->GetEventHandler()->ProcessEvent(event);
        BroadcastLanguageChanged(child);
    }
}
