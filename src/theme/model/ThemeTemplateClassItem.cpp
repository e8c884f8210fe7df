/*
 * Describes one template file and works out where it and its resources lie by asking the owning
 * class for its folders. Paths are built on each call, so the owner must outlive the item; only
 * the thumbnail is kept.
 */
#include "theme/model/ThemeTemplateClassItem.h"

#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateClass.h"
#include "platform/imaging/PictureDecoding.h"

// Template files store '\', so folder and preview are converted once here.
CThemeTemplateClassItem::CThemeTemplateClassItem(CThemeTemplateClass* owner, bool preset, const std::string& fileName,
                                                 const std::string& displayName, const std::string& folder,
                                                 const std::string& preview)
    : m_preset(preset), m_displayName(displayName), m_fileName(fileName), m_folder(ToSlashes(folder)),
      m_preview(ToSlashes(preview)), m_owner(owner)
{
}

std::string CThemeTemplateClassItem::GetFullPath() const
{
    return m_owner->GetFolderPath(m_preset) + "/" + m_fileName;
}

// Uses the preset folder for custom templates too, as they share a preset's resources.
std::string CThemeTemplateClassItem::GetTemplateFolderPath() const
{
    return m_owner->GetFolderPath(true) + "/" + m_folder;
}

std::string CThemeTemplateClassItem::GetPreviewPath() const
{
    return GetTemplateFolderPath() + "/" + m_preview;
}

std::string CThemeTemplateClassItem::GetPresetFolderRelPath() const
{
    return m_owner->GetFolderRelPath(true);
}

std::string CThemeTemplateClassItem::GetCustomFolderRelPath() const
{
    return m_owner->GetFolderRelPath(false);
}

std::string CThemeTemplateClassItem::GetBaseTemplateFileName() const
{
    return m_owner->GetBaseTemplateFileName(this);
}

const TemplateThumbnail* CThemeTemplateClassItem::GetThumbnail()
{
    if (m_thumbnailBuilt)
        return m_thumbnail.get();
    // Set before trying, so a failure is remembered as well: later calls return null without
    // touching the disk again.
    m_thumbnailBuilt = true;
    const std::string path = GetPreviewPath();
    // Without a preview name the path would be just the resource folder.
    if (m_preview.empty() || !IsRegularFile(path))
        return nullptr;
    DecodedPixels pixels = DecodePictureToWidth(path, 160);
    if (pixels.IsEmpty())
        return nullptr;
    auto thumbnail = std::make_unique<TemplateThumbnail>();
    thumbnail->width = pixels.width;
    thumbnail->height = pixels.height;
    thumbnail->rgb = std::move(pixels.rgb);
    m_thumbnail = std::move(thumbnail);
    return m_thumbnail.get();
}
