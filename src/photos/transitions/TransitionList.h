#pragma once
#include <string>
#include <vector>

// One entry of the transition list file: entry i describes effect i of the effect table.
struct TransitionListEntry {
    std::string name;          // kept, not shown (up to 254 characters)
    std::string description;   // kept, not shown (up to 1284 characters)
    std::string thumbnailPath; // the entry's picture beside the list file; "" when none is named
};

// The transition list file: root Zort_Transition with Transition_count, and one
// transition_data element per entry with id, name, description and thumbnail_image.
namespace TransitionList {

constexpr size_t kNameLimit = 254;
constexpr size_t kDescriptionLimit = 1284;

// "<data folder>transition_effect/transition.xml".
std::string DefaultPath();
// The entries in id order, count of them; a missing or unreadable file, or a count missing or
// 0, gives none. An entry missing from the file comes back empty.
std::vector<TransitionListEntry> Load(const std::string& path);

} // namespace TransitionList
