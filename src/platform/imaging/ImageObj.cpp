/*
 * Keeps an ordered list of photos with their edits, and saves and restores those edits as an XML
 * sidecar. GetNodeData only lends a pointer to a node, while the remove methods take the node out
 * and hand it to the caller. Saving writes an entry for each edited photo; loading matches the
 * entries to photos already in the list, so the photos must be added first. The methods that
 * return long give -1 on failure.
 */
#include "platform/imaging/ImageObj.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/imaging/PhotoRender.h"
#include "platform/core/Utf8.h"

namespace {

// The language file's string ids of the effects: two runs, 0..51 and 52..67.
constexpr unsigned kFirstRunStringId = 57527;
// The runs are not adjacent: the first ends at 57527 + 51 = 57578, so the ids cannot be computed
// from one base.
constexpr unsigned kSecondRunStringId = 57595;
constexpr int kFirstRunCount = 52;

const char* const kSidecarRoot = "photo_edit_info";
constexpr int kSidecarVersion = 1;

// Numbers go through to_chars/from_chars so the file reads the same under every locale.
std::string FormatNumber(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be a number: "0.5x" and an empty string give the fallback. from_chars also
// accepts "inf" and "nan", which the isfinite test turns away.
double ParseNumber(const char* text, double fallback)
{
    double value = 0;
    const char* end = text + std::strlen(text);
    auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return fallback;
    return value;
}

// A fraction such as "50.5" leaves characters unread and gives the fallback, as does a value too
// large for int.
int ParseInt(const char* text, int fallback)
{
    int value = 0;
    const char* end = text + std::strlen(text);
    auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return fallback;
    return value;
}

// The sidecar comes from outside like any file: a value out of its range is brought back into
// it, so the editor and the renderer meet only edits they could have made themselves.
PhotoEditData ReadEdit(const pugi::xml_node& photo)
{
    PhotoEditData edit;
    // When the element is missing, pugixml returns an empty node whose attributes yield the
    // defaults given below, so an entry without a crop means the full picture.
    pugi::xml_node crop = photo.child("crop");
    edit.crop_left = std::clamp(ParseNumber(crop.attribute("left").as_string("0"), 0.0), 0.0, 1.0);
    edit.crop_top = std::clamp(ParseNumber(crop.attribute("top").as_string("0"), 0.0), 0.0, 1.0);
    edit.crop_right = std::clamp(ParseNumber(crop.attribute("right").as_string("1"), 1.0), 0.0, 1.0);
    edit.crop_bottom = std::clamp(ParseNumber(crop.attribute("bottom").as_string("1"), 1.0), 0.0, 1.0);
    // Clamping each edge does not keep them in order. Left 0.8 with right 0.2 leaves no area, so
    // the whole crop, not just that pair, goes back to the full picture.
    if (!(edit.crop_left < edit.crop_right) || !(edit.crop_top < edit.crop_bottom)) {
        edit.crop_left = edit.crop_top = 0.0;
        edit.crop_right = edit.crop_bottom = 1.0;
    }
    pugi::xml_node adjust = photo.child("adjust");
    // Whole turns change nothing; dropping them keeps the angle small enough to compute with.
    edit.rotation = std::fmod(ParseNumber(adjust.attribute("rotation").as_string("0"), 0.0), 360.0);
    edit.brightness = std::clamp(ParseInt(adjust.attribute("brightness").as_string("0"), 0), -100, 100);
    edit.contrast = std::clamp(ParseInt(adjust.attribute("contrast").as_string("0"), 0), -100, 100);
    return edit;
}

} // namespace

bool PhotoEditData::IsIdentity() const
{
    return *this == PhotoEditData{};
}

// The names start as empty strings, one for each effect, until LoadTransitionNames fills them.
CImageObj::CImageObj() : m_transitionNames(kTransitionEffectCount) {}

CImageObj::~CImageObj() = default;

long CImageObj::AddFlashPhotoNode(PhotoNodePtr node)
{
    if (!node)
        return -1;
    m_list.push_back(std::move(node));
    return long(m_list.size()) - 1;
}

long CImageObj::AddTail(PhotoNodePtr node)
{
    return AddFlashPhotoNode(std::move(node));
}

// The node is moved out of its slot before the slot is erased, so it outlives the removal and
// passes to the caller. Nodes behind it move down by one index.
PhotoNodePtr CImageObj::RemoveFlashPhotoNodeByIndex(int index)
{
    if (index < 0 || std::size_t(index) >= m_list.size())
        return nullptr;
    auto it = std::next(m_list.begin(), index);
    PhotoNodePtr node = std::move(*it);
    m_list.erase(it);
    return node;
}

PhotoNodePtr CImageObj::RemoveAt(int index)
{
    return RemoveFlashPhotoNodeByIndex(index);
}

// The pointer is borrowed and stays usable only as long as the node exists. On a bad index it is
// set to null.
long CImageObj::GetNodeData(int index, _PHOTO_LIST_NODE*& node) const
{
    node = nullptr;
    if (index < 0 || std::size_t(index) >= m_list.size())
        return -1;
    node = std::next(m_list.begin(), index)->get();
    return 0;
}

long CImageObj::GetPositionByIndex(int index, PhotoPosition& position)
{
    // Both -1 and the size mean the end: with three photos, -1 and 3 give the end position and 4
    // fails. Testing -1 first matters, as the next test refuses negative numbers.
    if (index == -1 || std::size_t(index) == m_list.size()) {
        position = m_list.end();
        return 0;
    }
    if (index < 0 || std::size_t(index) > m_list.size())
        return -1;
    position = std::next(m_list.begin(), index);
    return 0;
}

// The position must come from this list, for example from GetPositionByIndex. With photos A B and
// the position of A, first gives X A B, otherwise A X B. A null node returns -1 and leaves
// inserted untouched.
long CImageObj::InsertNode(PhotoPosition position, PhotoNodePtr node, bool first, PhotoPosition& inserted)
{
    if (!node)
        return -1;
    // After the previous insertion means in front of its successor; the end has none.
    if (!first && position != m_list.end())
        ++position;
    inserted = m_list.insert(position, std::move(node));
    return 0;
}

long CImageObj::InsertPhotListNode(PhotoPosition position, PhotoNodePtr node, bool first, PhotoPosition& inserted)
{
    return InsertNode(position, std::move(node), first, inserted);
}

long CImageObj::SaveNodeToFile(const std::string& path, int index, int width, int height, int quality, int /*fitFlag*/,
                               int scaleMode, std::uint32_t backgroundColor) const
{
    _PHOTO_LIST_NODE* node = nullptr;
    if (GetNodeData(index, node) < 0)
        return -1;
    return SaveNodeToFile(*node, path, width, height, quality, scaleMode, backgroundColor);
}

long CImageObj::SaveNodeToFile(const _PHOTO_LIST_NODE& node, const std::string& path, int width, int height,
                               int quality, int scaleMode, std::uint32_t backgroundColor)
{
    return RenderPhotoToJpeg(node, path, width, height, quality, scaleMode, backgroundColor) ? 0 : -1;
}

long CImageObj::SaveToXMLFile(const std::string& path) const
{
    // The full text is built before the file is touched.
    const std::string text = SaveToXMLText();
    return WriteFileAtomically(path, text.data(), text.size()) ? 0 : -1;
}

std::string CImageObj::SaveToXMLText() const
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kSidecarRoot);
    root.append_attribute("version") = kSidecarVersion;
    int index = 0;
    for (const PhotoNodePtr& node : m_list) {
        const PhotoEditData& edit = node->edit;
        // Photos without edits get no entry, yet index still counts them: if only the first and
        // third photos are edited, the entries carry 0 and 2, their places in the list.
        if (!edit.IsIdentity()) {
            pugi::xml_node photo = root.append_child("photo");
            photo.append_attribute("index") = index;
            // A path that is not UTF-8 cannot go into XML; the index alone then matches it.
            if (IsValidUtf8(node->path))
                photo.append_attribute("path") = node->path.c_str();
            pugi::xml_node crop = photo.append_child("crop");
            crop.append_attribute("left") = FormatNumber(edit.crop_left).c_str();
            crop.append_attribute("top") = FormatNumber(edit.crop_top).c_str();
            crop.append_attribute("right") = FormatNumber(edit.crop_right).c_str();
            crop.append_attribute("bottom") = FormatNumber(edit.crop_bottom).c_str();
            pugi::xml_node adjust = photo.append_child("adjust");
            adjust.append_attribute("rotation") = FormatNumber(edit.rotation).c_str();
            adjust.append_attribute("brightness") = edit.brightness;
            adjust.append_attribute("contrast") = edit.contrast;
        }
        ++index;
    }
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

long CImageObj::LoadFromXMLFile(const std::string& path)
{
    pugi::xml_document doc;
    // With whitespace conversion on, a literal tab in a path attribute would be read as a space
    // and the path would no longer match in ApplySidecar. LoadFromXMLText uses the same flags for
    // the same reason.
    if (!doc.load_file(path.c_str(), pugi::parse_default & ~pugi::parse_wconv_attribute))
        return -1;
    return ApplySidecar(doc);
}

long CImageObj::LoadFromXMLText(const std::string& text)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_wconv_attribute))
        return -1;
    return ApplySidecar(doc);
}

// A document without the expected root is refused before any photo is touched, so the present
// edits stay.
long CImageObj::ApplySidecar(const pugi::xml_document& doc)
{
    pugi::xml_node root = doc.child(kSidecarRoot);
    if (!root)
        return -1;

    std::vector<_PHOTO_LIST_NODE*> nodes;
    for (PhotoNodePtr& node : m_list)
        nodes.push_back(node.get());
    std::vector<bool> assigned(nodes.size(), false);
    // Starts with default edits for every photo; those that no entry matches keep the default and
    // so lose their earlier edit when the results are written back.
    std::vector<PhotoEditData> edits(nodes.size());

    for (pugi::xml_node photo : root.children("photo")) {
        int index = photo.attribute("index").as_int(-1);
        pugi::xml_attribute pathAttr = photo.attribute("path");
        // The list size stands for "no match yet", as it is never a valid index.
        std::size_t target = nodes.size();
        // The saved index wins if the path there agrees or the entry has none, which keeps apart
        // two copies of one photo. If B was saved at index 1 and the list is now B A, index 1
        // holds A, so the path search finds B at 0. The assigned flags stop a second entry from
        // overwriting a photo already matched.
        if (index >= 0 && std::size_t(index) < nodes.size() && !assigned[index] &&
            (!pathAttr || nodes[index]->path == pathAttr.value()))
            target = std::size_t(index);
        // Photos moved since the save are found by their path.
        for (std::size_t i = 0; target == nodes.size() && pathAttr && i < nodes.size(); ++i) {
            if (!assigned[i] && nodes[i]->path == pathAttr.value())
                target = i;
        }
        if (target == nodes.size())
            continue;
        assigned[target] = true;
        edits[target] = ReadEdit(photo);
    }
    // Edits are written only after all entries are read, so a load replaces the edits of the whole
    // list instead of merging with them.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->edit = edits[i];
    return 0;
}

void CImageObj::LoadTransitionNames(const std::function<std::string(unsigned stringId)>& lookup)
{
    // Old names are cleared first, so another language can be loaded over the present one.
    m_transitionNames.assign(kTransitionEffectCount, std::string());
    for (int i = 0; i < kTransitionEffectCount; ++i)
        m_transitionNames[i] = lookup(TransitionStringId(i));
}

// Index 51 gives 57527 + 51 = 57578 and index 52 starts the second run at 57595. An index out of
// range gives 0.
unsigned CImageObj::TransitionStringId(int index)
{
    if (index < 0 || index >= kTransitionEffectCount)
        return 0;
    return index < kFirstRunCount ? kFirstRunStringId + unsigned(index)
                                  : kSecondRunStringId + unsigned(index - kFirstRunCount);
}
