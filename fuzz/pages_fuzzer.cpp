#include <cstddef>
#include <cstdint>
#include <string>

#include "theme/pages/PageTemplateEngine.h"
#include "theme/model/ThemeTemplateManager.h"

// Page templates come with downloaded or hand-made themes, so every byte sequence must expand
// without reading past the text. The first byte picks between a whole page and one expression.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CThemeTemplateManager manager;
    if (size == 0)
        return 0;
    CPageTemplateEngine engine(manager, PageTemplateSettings{"(c)", "a", "b", "/tmp/"});
    engine.SetVariable("MovieWidth", "640");
    engine.SetVariable("Creator", "Quorbis");
    engine.SetVariable("CreatorSite", "$Creator");
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        engine.EvaluateExpression(text);
    else
        engine.Expand(text);
    return 0;
}
