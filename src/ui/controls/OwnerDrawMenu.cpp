/*
 * Appends items to a wxMenu and keeps a record of each, pairing the caller's command id with the
 * id the toolkit item ended up with. WxIdOf and GetCommandId translate between the two by
 * searching those records in order, so the first match wins.
 */
#include "ui/controls/OwnerDrawMenu.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

namespace {

// The first count characters of UTF-8 text.
std::string CutCharacters(const std::string& text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so they are not counted and the cut
        // falls in front of a lead byte, never inside a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == count)
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

} // namespace

wxMenuItem* COwnerDrawMenu::AppendItem(unsigned flags, int commandId, const std::string& text,
                                      const wxBitmapBundle& bitmap)
{
    ItemRecord record;
    const std::size_t tab = text.find('\t');
    record.text = CutCharacters(text.substr(0, tab), kMaxItemText);
    if (tab != std::string::npos)
        record.afterTab = text.substr(tab + 1);
    record.commandId = commandId;

    if (flags & MF_SEPARATOR) {
        // A separator's record keeps wxId 0, which both lookups pass over.
        m_records.push_back(record);
        return AppendSeparator();
    }
    const int mapped = wxids::ToWx(commandId);
    // With wxID_ANY the toolkit picks an id itself, which is why the record reads the id back from
    // the finished item.
    const int wxId = mapped > 0 && mapped < 0x7FFF ? mapped : wxID_ANY;
    wxMenuItem* item = nullptr;
    if (flags & MF_CHECKED) {
        item = AppendCheckItem(wxId, ToWx(record.text));
        item->Check(true);
    } else {
        // The toolkit shows a bitmap only when the item has it before it joins the menu.
        item = new wxMenuItem(this, wxId, ToWx(record.text));
        if (bitmap.IsOk())
            item->SetBitmap(bitmap);
        Append(item);
    }
    record.wxId = item->GetId();
    m_records.push_back(record);
    if (flags & (MF_GRAYED | MF_DISABLED))
        item->Enable(false);
    return item;
}

int COwnerDrawMenu::WxIdOf(int commandId) const
{
    for (const ItemRecord& record : m_records) {
        if (record.commandId == commandId && record.wxId != 0)
            return record.wxId;
    }
    return wxID_NONE;
}

int COwnerDrawMenu::GetCommandId(int wxId) const
{
    for (const ItemRecord& record : m_records) {
        if (record.wxId == wxId && wxId != 0)
            return record.commandId;
    }
    return -1;
}
