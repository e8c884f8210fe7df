/*
 * Maps an effect's index to its string id, and through the language file to its name and list
 * text.
 */
#include "photos/transitions/TransitionNameTable.h"

#include "app/core/Localisation.h"

#include <cstdio>

namespace TransitionNameTable {

namespace {
// Effects 0..51 and 52..67 are two runs of consecutive string ids.
constexpr int kFirstRunCount = 52;
constexpr unsigned kFirstRunStringId = 57527;
constexpr unsigned kSecondRunStringId = 57595;
} // namespace

unsigned StringId(int index)
{
    if (index < 0 || index >= kCount)
        return 0;
    // Index 51 gives 57527 + 51 = 57578, while index 52 starts the second run at 57595 and index
    // 67 ends it at 57610.
    return index < kFirstRunCount ? kFirstRunStringId + unsigned(index)
                                  : kSecondRunStringId + unsigned(index - kFirstRunCount);
}

std::string Name(int index)
{
    const unsigned id = StringId(index);
    return id ? LoadLangString(static_cast<int>(id)) : std::string();
}

std::string ListText(int index)
{
    char number[16];
    std::snprintf(number, sizeof number, "[%02d] ", index + 1);
    return number + Name(index);
}

} // namespace TransitionNameTable
