#include "photos/transitions/TransitionList.h"

#include "app/core/XmlReader.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Utf8.h"

#include <map>

namespace TransitionList {

namespace {

// No list is longer than the effect table by much; a corrupt count must not allocate wildly.
constexpr int kMaxEntries = 4096;

} // namespace

std::string DefaultPath()
{
    return GetDataFolder() + "transition_effect/transition.xml";
}

std::vector<TransitionListEntry> Load(const std::string& path)
{
    std::vector<TransitionListEntry> entries;
    CXmlReader reader;
    if (!reader.Load(path))
        return entries;
    int count = 0;
    reader.GetAttributeInt("/Zort_Transition", "Transition_count", count);
    if (count <= 0)
        return entries;
    if (count > kMaxEntries)
        count = kMaxEntries;
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    // Entries are matched by their id, whatever their order in the file; the first one wins.
    std::map<int, CXmlReader> byId;
    for (CXmlReader& element : reader.SelectAll("/Zort_Transition/transition_data")) {
        int id = -1;
        element.GetAttributeInt(".", "id", id);
        if (id >= 0 && id < count)
            byId.emplace(id, std::move(element));
    }
    entries.resize(static_cast<size_t>(count));
    for (auto& [id, element] : byId) {
        TransitionListEntry& entry = entries[static_cast<size_t>(id)];
        element.GetAttribute(".", "name", entry.name);
        element.GetAttribute(".", "description", entry.description);
        std::string thumbnail;
        element.GetAttribute(".", "thumbnail_image", thumbnail);
        entry.name = Utf8Truncate(entry.name, kNameLimit);
        entry.description = Utf8Truncate(entry.description, kDescriptionLimit);
        // The picture is a file of the list's own folder, never a path elsewhere.
        if (!thumbnail.empty() && thumbnail.find('/') == std::string::npos &&
            thumbnail.find('\\') == std::string::npos && thumbnail != "." && thumbnail != "..")
            entry.thumbnailPath = folder + thumbnail;
    }
    return entries;
}

} // namespace TransitionList
