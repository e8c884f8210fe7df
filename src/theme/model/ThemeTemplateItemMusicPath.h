#pragma once
#include "theme/model/ThemeTemplateItem.h"

// The name of the soundtrack file in the output; its value is the name the user typed.
class CThemeTemplateItemMusicPath : public CThemeTemplateItem {
public:
    CThemeTemplateItemMusicPath();
    // The value made a safe lower-case file name ending in ".mp3" ("background.mp3" when empty).
    std::string GetMusicFileName() const;
    // The soundtrack as the output refers to it: the resource folder, then the file name.
    // The soundtrack as the movie addresses it, below the output's resource folder.
    std::string GetMusicOutputPath(const std::string& resourcePrefix) const;

protected:
    bool MakeFlashText(std::string& text, const FlashWriteContext& context) override;
};
