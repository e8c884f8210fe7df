/*
 * Moves and inserts photos in the project's list, which itself holds the show order. Both
 * operations turn the target index into a list position and pass the nodes to InsertGroup. A move
 * first takes its nodes out of the list, so the target has to be found again before they go back
 * in.
 */
#include "photos/core/StoryboardOrder.h"

#include "app/core/AppData.h"

#include <algorithm>

std::vector<_PHOTO_LIST_NODE*> PhotoRecords(CImageObj& photos)
{
    std::vector<_PHOTO_LIST_NODE*> records;
    records.reserve(photos.GetProjectPtrList().size());
    for (const PhotoNodePtr& node : photos.GetProjectPtrList())
        records.push_back(node.get());
    return records;
}

namespace {

// Inserts the nodes in order in front of position (the end position appends).
void InsertGroup(CImageObj& photos, PhotoPosition position, std::vector<PhotoNodePtr>& nodes)
{
    // Each insertion's resulting position anchors the next node, which keeps the group in order;
    // just the first node is placed relative to the given position.
    PhotoPosition inserted = position;
    bool first = true;
    for (PhotoNodePtr& node : nodes) {
        photos.InsertNode(first ? position : inserted, std::move(node), first, inserted);
        first = false;
    }
}

int IndexOf(CImageObj& photos, const _PHOTO_LIST_NODE* record)
{
    int index = 0;
    for (const PhotoNodePtr& node : photos.GetProjectPtrList()) {
        if (node.get() == record)
            return index;
        ++index;
    }
    return -1;
}

} // namespace

std::vector<int> MovePhotos(CImageObj& photos, std::vector<int> selected, int target)
{
    const int count = static_cast<int>(photos.GetProjectPtrList().size());
    // The binary search and the back-to-front removal below both rely on ascending, unique
    // indexes.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::erase_if(selected, [count](int i) { return i < 0 || i >= count; });
    if (selected.empty())
        return {};
    const std::vector<_PHOTO_LIST_NODE*> records = PhotoRecords(photos);
    // The target is remembered by record, because removing photos before it shifts its index.
    const _PHOTO_LIST_NODE* targetRecord = target >= 0 && target < count ? records[target] : nullptr;
    if (targetRecord && std::binary_search(selected.begin(), selected.end(), target))
        return {};

    // Removing from the back keeps the smaller indexes still to be removed valid.
    std::vector<PhotoNodePtr> moved(selected.size());
    for (int k = static_cast<int>(selected.size()) - 1; k >= 0; --k)
        moved[k] = photos.RemoveAt(selected[k]);

    // With A B C D E, moving 0 and 1 to target 3 leaves C D E. D is now at 1, so the result is C A
    // B D E and the new positions are 1 and 2.
    const int targetIndex = targetRecord ? IndexOf(photos, targetRecord) : -1;
    PhotoPosition position;
    photos.GetPositionByIndex(targetIndex, position);
    InsertGroup(photos, position, moved);

    const int first = targetIndex >= 0 ? targetIndex : count - static_cast<int>(selected.size());
    // The new positions can equal the old ones, as when 0 and 1 are moved in front of 2; the
    // project is then not marked modified.
    std::vector<int> result(selected.size());
    for (size_t k = 0; k < result.size(); ++k)
        result[k] = first + static_cast<int>(k);
    // The project's photo list holds the show order.
    if (result != selected)
        GetAppData()->SetModified(1);
    return result;
}

int InsertPhotos(CImageObj& photos, std::vector<PhotoNodePtr> nodes, int target)
{
    std::erase_if(nodes, [](const PhotoNodePtr& node) { return !node; });
    if (nodes.empty())
        return -1;
    const int count = static_cast<int>(photos.GetProjectPtrList().size());
    // A negative or too large target becomes the count, which stands for appending.
    const int first = target >= 0 && target < count ? target : count;
    PhotoPosition position;
    photos.GetPositionByIndex(first == count ? -1 : first, position);
    InsertGroup(photos, position, nodes);
    GetAppData()->SetModified(1);
    return first;
}
