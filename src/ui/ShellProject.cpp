#include "ShellProject.h"

#include "app/AppData.h"

#if __has_include("app/ProjectFile.h")
#include "app/ProjectFile.h"
#define VI_HAVE_PROJECT_FILE 1
#else
#include "platform/UIServices.h"
#endif

#ifdef VI_HAVE_PROJECT_FILE

int SaveCurrentProject()
{
    return GetAppData()->SaveProject();
}

int WriteProjectTo(const std::string& path)
{
    return GetAppData()->WriteProjectFile(path);
}

int ReadProjectFrom(const std::string& path)
{
    return GetAppData()->ReadProjectFile(path);
}

#else

// Without the project file in the build nothing can be saved: say so instead of pretending.
namespace {
int Unavailable()
{
    GetUIServices().MessageBox("Project files are not available in this build.", "VuvedIzarazide",
                               UIServices::OK | UIServices::ICONERROR);
    return 0;
}
} // namespace

int SaveCurrentProject()
{
    return GetAppData()->GetPhotoCount() > 0 ? Unavailable() : 1;
}

int WriteProjectTo(const std::string&)
{
    return Unavailable();
}

int ReadProjectFrom(const std::string&)
{
    return Unavailable();
}

#endif
