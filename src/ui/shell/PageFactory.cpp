/*
 * Keeps one table of page factories by class name, which SetPageFactory fills and CreatePage
 * reads; there is no locking.
 */
#include "ui/shell/PageFactory.h"

#include "platform/core/StartupTrace.h"

#include <map>

namespace {

std::map<std::string, PageFactory>& Factories()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static std::map<std::string, PageFactory> factories;
    return factories;
}

} // namespace

void SetPageFactory(const std::string& className, PageFactory factory)
{
    // A second factory for a name replaces the first; an empty one removes the entry.
    if (factory)
        Factories()[className] = std::move(factory);
    else
        Factories().erase(className);
}

bool HasPageFactory(const std::string& className)
{
    return Factories().count(className) != 0;
}

wxWindow* CreatePage(const std::string& className, wxWindow* parent)
{
    const auto found = Factories().find(className);
    if (found == Factories().end())
        return nullptr;
    wxWindow* page = found->second(parent);
    if (IsStartupTraceOn())
        TraceStartup(("page " + className + " made").c_str());
    return page;
}
