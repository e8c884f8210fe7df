#pragma once
#include <array>
#include <string>

// The effects "Random" picks from, as kept in the transitionArray setting: decimal effect
// indexes 1..67 separated by "," ("1,5,29"), ascending, empty when none is chosen.
using TransitionChoice = std::array<bool, 68>; // by effect index; index 0 is never set

// Reads a setting text. Each piece up to the next "," is read as a decimal number; pieces that
// are not numbers or name no effect between 1 and 67 choose nothing.
TransitionChoice ParseTransitionSet(const std::string& text);
// The setting text of a choice.
std::string FormatTransitionSet(const TransitionChoice& choice);
