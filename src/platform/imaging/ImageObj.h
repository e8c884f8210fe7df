#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Messages.h"

namespace pugi {
class xml_document;
}

// Posted by the photo editing dialog to its owner when a photo's edit data changed;
// wParam is the photo index.
constexpr unsigned WM_PHOTO_EDITED = WM_USER + 2204;

// Per-photo edit data made by the editing dialog, kept in the project's ".info" sidecar file and
// applied by SaveNodeToFile. The default value changes nothing.
struct PhotoEditData {
    // Crop rectangle as fractions (0..1) of the photo after rotation, so it survives a change of
    // the rendered size. left < right and top < bottom; the full photo is 0, 0, 1, 1.
    double crop_left = 0.0;
    double crop_top = 0.0;
    double crop_right = 1.0;
    double crop_bottom = 1.0;
    // Extra turn in degrees, clockwise, on top of the record's rotate angle (any angle; corners
    // uncovered by a turn that is not a multiple of 90 take the background colour).
    double rotation = 0.0;
    int brightness = 0; // -100..100, 0 unchanged
    int contrast = 0;   // -100..100, 0 unchanged

    bool IsIdentity() const;
    bool operator==(const PhotoEditData&) const = default;
};

// Text limits of the record, in characters (UTF-8 code points); the path has none.
constexpr std::size_t kPhotoTitleMaxChars = 100;
constexpr std::size_t kPhotoDescriptionMaxChars = 1000;
constexpr std::size_t kPhotoLinkMaxChars = 255;
constexpr int kTransitionEffectCount = 68;

// One photo of the project. Colours are COLORREF values: 0x00BBGGRR.
struct _PHOTO_LIST_NODE {
    std::string path;        // full path of the source image, never cut
    int rotate_angle = 0;    // degrees, clockwise; the storyboard turns in steps of 90
    std::string title;       // at most kPhotoTitleMaxChars
    std::string description; // at most kPhotoDescriptionMaxChars
    std::string link;        // at most kPhotoLinkMaxChars
    int needs_redraw = 0;
    int show_duration = 0;       // seconds; 0 or less means the album's value
    int transition_duration = 0; // seconds; 0 or less means the album's value
    int frame_rate = 0;
    int library_word = 1;
    int output_width = 0;
    int output_height = 0;
    std::uint32_t background_color = 0;
    int sequence_index = 0;    // 0-based position set by publishing
    int transition_effect = 0; // 0..67 into the transition names (0 "Random", 52 "No Transition")
    int library_flag = 0;
    int image_width = 480;
    int image_height = 360;
    PhotoEditData edit;
};

using PhotoNodePtr = std::unique_ptr<_PHOTO_LIST_NODE>;
using PhotoPtrList = std::list<PhotoNodePtr>;
using PhotoPosition = PhotoPtrList::iterator;

// Scale modes of SaveNodeToFile.
enum PhotoScaleMode : int {
    kScaleFit = 0,         // whole photo inside the box, letterboxed with the background colour
    kScaleFill = 1,        // box filled, the photo's overflow cut evenly from both sides
    kScaleKeepAspect = 100 // whole photo inside the box, output as large as the scaled photo
};

// The photo list of one project: the records in show order, rendering a photo to a JPEG file,
// the edit-data sidecar and the transition names. Results are long: negative is failure.
//
// List operations are not locked: the list is changed only on the GUI thread, while no render
// runs. SaveNodeToFile only reads the list and may be called from several threads at once.
class CImageObj {
public:
    CImageObj();
    virtual ~CImageObj();
    CImageObj(const CImageObj&) = delete;
    CImageObj& operator=(const CImageObj&) = delete;

    // The records in show order; callers walk it, count it and append to it directly.
    PhotoPtrList& GetProjectPtrList() { return m_list; }
    const PhotoPtrList& GetProjectPtrList() const { return m_list; }

    // Append; the list takes the node. A null node is refused.
    long AddFlashPhotoNode(PhotoNodePtr node);
    long AddTail(PhotoNodePtr node);

    // Unlink the node at a 0-based index and hand it back (null when the index is out of range).
    PhotoNodePtr RemoveFlashPhotoNodeByIndex(int index);
    PhotoNodePtr RemoveAt(int index);

    // The node at a 0-based index (still owned by the list).
    long GetNodeData(int index, _PHOTO_LIST_NODE*& node) const;

    // The list position of an index; -1 (or the count) gives the end position.
    long GetPositionByIndex(int index, PhotoPosition& position);

    // Insert a moved group: the first node (first = true) goes in front of position, each further
    // one after the position that the previous call returned in inserted.
    long InsertNode(PhotoPosition position, PhotoNodePtr node, bool first, PhotoPosition& inserted);
    long InsertPhotListNode(PhotoPosition position, PhotoNodePtr node, bool first, PhotoPosition& inserted);

    // Render photo index to a JPEG file of exactly width x height (scale mode kScaleKeepAspect:
    // the scaled photo's own size within that box), rotated by the record's angle and edit data,
    // at quality 50..100, baseline, without metadata. fitFlag is accepted for callers' sake.
    [[nodiscard]] long SaveNodeToFile(const std::string& path, int index, int width, int height, int quality,
                                      int fitFlag, int scaleMode, std::uint32_t backgroundColor) const;
    // The same for a record that need not be in the list.
    [[nodiscard]] static long SaveNodeToFile(const _PHOTO_LIST_NODE& node, const std::string& path, int width,
                                             int height, int quality, int scaleMode, std::uint32_t backgroundColor);

    // The edit-data sidecar beside the project. Save writes atomically. Load applies the stored
    // edits to the photos now in the list (matched by index and path) and clears the others.
    [[nodiscard]] long SaveToXMLFile(const std::string& path) const;
    long LoadFromXMLFile(const std::string& path);
    // The same as text, without a file.
    std::string SaveToXMLText() const;
    long LoadFromXMLText(const std::string& text);

    // 68 transition names, index 0 "Random", 52 "No Transition"; refilled by the owner.
    std::vector<std::string>& GetTransitionNameArray() { return m_transitionNames; }
    const std::vector<std::string>& GetTransitionNameArray() const { return m_transitionNames; }
    // Fill the names from a string lookup by string id (the language file's ids of the effects).
    void LoadTransitionNames(const std::function<std::string(unsigned stringId)>& lookup);
    // String id of a transition index, 0 when the index is out of range.
    static unsigned TransitionStringId(int index);

    void SetTextEffectBaseFolder(const std::string& folder) { m_textEffectBaseFolder = folder; }
    const std::string& GetTextEffectBaseFolder() const { return m_textEffectBaseFolder; }
    void SetLanguageString(const std::string& languageFile) { m_languageFile = languageFile; }
    const std::string& GetLanguageString() const { return m_languageFile; }

private:
    long ApplySidecar(const pugi::xml_document& doc);

    PhotoPtrList m_list;
    std::vector<std::string> m_transitionNames;
    std::string m_textEffectBaseFolder;
    std::string m_languageFile;
};
