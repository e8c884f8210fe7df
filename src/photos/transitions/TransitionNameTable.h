#pragma once
#include <string>

// The program's table of transition effects: 68 effects, each a string id translated through
// the language file. A photo's transition effect is an index of this table.
namespace TransitionNameTable {

constexpr int kCount = 68;
constexpr int kRandom = 0;
constexpr int kNoTransition = 52;

// The string id of effect index, or 0 outside the table.
unsigned StringId(int index);
// The translated name of effect index, or "" outside the table.
std::string Name(int index);
// What a list shows for the effect: "[%02d] %s" with index + 1 and the name.
std::string ListText(int index);

} // namespace TransitionNameTable
