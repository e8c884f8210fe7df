#include "theme/model/ThemeTemplateClassItem.h"

#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateClass.h"
#include "platform/imaging/VipsStartup.h"

#include <algorithm>
#include <vips/vips8>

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
    m_thumbnailBuilt = true;
    const std::string path = GetPreviewPath();
    if (m_preview.empty() || !IsRegularFile(path))
        return nullptr;
    if (!EnsureVipsStarted())
        return nullptr;
    try {
        vips::VImage image =
            vips::VImage::new_from_file(path.c_str(), vips::VImage::option()->set("access", "sequential"));
        const int width = image.width();
        if (width <= 0)
            return nullptr;
        const int height = std::max(1, static_cast<int>(static_cast<long long>(image.height()) * 160 / width));
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
        if (image.bands() > 3)
            image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}));
        if (image.bands() == 1)
            image = image.bandjoin({image, image});
        image = image.resize(160.0 / width,
                             vips::VImage::option()->set("vscale", static_cast<double>(height) / image.height()));
        image = image.cast(VIPS_FORMAT_UCHAR);
        auto thumbnail = std::make_unique<TemplateThumbnail>();
        thumbnail->width = image.width();
        thumbnail->height = image.height();
        size_t size = 0;
        void* pixels = image.write_to_memory(&size);
        thumbnail->rgb.assign(static_cast<std::uint8_t*>(pixels), static_cast<std::uint8_t*>(pixels) + size);
        g_free(pixels);
        if (thumbnail->rgb.size() != static_cast<size_t>(thumbnail->width) * thumbnail->height * 3)
            return nullptr;
        m_thumbnail = std::move(thumbnail);
    } catch (const vips::VError&) {
        return nullptr;
    }
    return m_thumbnail.get();
}
