#pragma once
#include <wx/bmpbndl.h>
#include <wx/menu.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A menu that keeps a record of every item appended through it: the text before the first tab
// (what the item shows, at most 127 characters) and the text after it, when there is one.
class COwnerDrawMenu : public wxMenu {
public:
    // Menu flags as the callers pass them.
    enum Flags : unsigned {
        MF_STRING = 0x0,
        MF_GRAYED = 0x1,
        MF_DISABLED = 0x2,
        MF_CHECKED = 0x8,
        MF_SEPARATOR = 0x800,
    };
    static constexpr std::size_t kMaxItemText = 127;

    struct ItemRecord {
        std::string text;
        std::optional<std::string> afterTab;
        int commandId = 0;
        int wxId = 0; // the id of the toolkit's menu item (see WxIdOf)
    };

    COwnerDrawMenu() = default;

    // bitmap: shown beside a plain (not checked) item.
    wxMenuItem* AppendItem(unsigned flags, int commandId, const std::string& text,
                           const wxBitmapBundle& bitmap = wxBitmapBundle());
    const std::vector<ItemRecord>& GetRecords() const { return m_records; }

    // The toolkit takes item ids only below 32767 and outside its reserved range, so command ids
    // go through the shared id table, or get an id of their own where the table has none. Menu
    // events carry that id: GetCommandId turns it back into the command id (-1 when it is not an
    // item of this menu).
    int WxIdOf(int commandId) const;
    int GetCommandId(int wxId) const;

private:
    std::vector<ItemRecord> m_records;
};
