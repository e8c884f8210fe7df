/*
 * Holds the process-wide pointer to the installed user interface and supplies the headless one
 * that answers while that pointer is null. The pointer is atomic, so it can be set while other
 * threads read it, but the object is not owned here and must outlive its use.
 */
#include "platform/core/UIServices.h"

#include <atomic>
#include <cstdio>

namespace {

class HeadlessUIServices : public UIServices {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // The low four bits hold the button set, the icon bits lie above: YESNO | ICONQUESTION is
        // 0x24, masked to 0x4, and answers IDYES.
        switch (style & 0xF) {
        case YESNO:
        case YESNOCANCEL: return IDYES;
        case RETRYCANCEL: return IDCANCEL;
        default: return IDOK;
        }
    }
    std::string ChooseOpenFile(const std::string&, const std::vector<FileFilter>&, const std::string&) override
    {
        return {};
    }
    std::string ChooseSaveFile(const std::string&, const std::vector<FileFilter>&, const std::string&) override
    {
        return {};
    }
    std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    bool OpenUrl(const std::string&) override { return false; }
    bool OpenPath(const std::string&) override { return false; }
};

HeadlessUIServices g_headless;
std::atomic<UIServices*> g_services{nullptr};

} // namespace

UIServices& GetUIServices()
{
    UIServices* services = g_services.load();
    return services ? *services : g_headless;
}

void SetUIServices(UIServices* services)
{
    g_services.store(services);
}
