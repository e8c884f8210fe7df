/*
 * Turns the theme list XML into a vector whose positions are the theme ids. Elements are found by
 * their id attribute, so their order in the document does not matter, and preview paths are made
 * relative to the XML file's own folder.
 */
#include "theme/step/BasicThemeList.h"

#include "app/core/XmlReader.h"
#include "platform/core/Utf8.h"
#include "theme/model/TemplatePaths.h"

#include <algorithm>

std::string GetBasicThemeListPath()
{
    return MakeProgramPath("theme/theme.xml");
}

std::vector<BasicThemeEntry> LoadBasicThemeList(const std::string& path)
{
    std::vector<BasicThemeEntry> entries;
    CXmlReader reader;
    if (!reader.Load(path))
        return entries;
    int count = 0;
    reader.GetAttributeInt("/Zort_Theme", "Theme_count", count);
    // A count larger than the elements present lists only what is there.
    count = std::min(count, reader.Count("/Zort_Theme/theme_data"));
    // "/d/theme/theme.xml" gives "/d/theme/". Without a slash, rfind's npos plus 1 wraps to 0 and
    // the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (int id = 0; id < count; ++id) {
        const std::string node = "/Zort_Theme/theme_data[@id=\"" + std::to_string(id) + "\"]";
        BasicThemeEntry entry;
        std::string text;
        reader.GetAttribute(node, "name", text);
        entry.name = Utf8Truncate(text, 99);
        // Cleared before each read so that one attribute's text cannot carry over into the next
        // field.
        text.clear();
        reader.GetAttribute(node, "description", text);
        entry.description = Utf8Truncate(text, 1023);
        text.clear();
        reader.GetAttribute(node, "preview_image", text);
        if (!text.empty())
            entry.previewPath = folder + ToSlashes(text);
        text.clear();
        reader.GetAttribute(node, "thumbnail", text);
        entry.thumbnail = EqualsNoCase(text, "true");
        text.clear();
        reader.GetAttribute(node, "fixedSize", text);
        entry.fixedSize = EqualsNoCase(text, "true");
        // Sizes are read only for fixed-size themes; otherwise all four stay 0.
        if (entry.fixedSize) {
            reader.GetAttributeInt(node, "width", entry.width);
            reader.GetAttributeInt(node, "height", entry.height);
            reader.GetAttributeInt(node, "photo_width", entry.photoWidth);
            reader.GetAttributeInt(node, "photo_height", entry.photoHeight);
        }
        // Added unconditionally, which keeps the index equal to the id.
        entries.push_back(std::move(entry));
    }
    return entries;
}
