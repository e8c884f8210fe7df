#pragma once
#include "theme/model/ThemeTemplateItemTwoButtons.h"

#include <vector>

// A background: six or eight hex digits of a colour, or the path of an image.
class CThemeTemplateItemBackground : public CThemeTemplateItemTwoButtons {
public:
    CThemeTemplateItemBackground();
    std::string GetLeftButtonTips() const override;
    std::string GetRightButtonTips() const override;

    // Extensions (lower case, without the dot) that the background's image dialog offers; only
    // such files are copied into an output.
    static const std::vector<std::string>& GetImageExtensions();

protected:
    bool MakeFlashText(std::string& text, const FlashWriteContext& context) override;
};
