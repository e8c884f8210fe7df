#include "ui/shell/ShellProject.h"

#include "app/core/AppData.h"
#include "project/ProjectFile.h"
#include "platform/core/UIServices.h"
#include "theme/model/ThemeTemplateManager.h"

namespace {

CProjectFile ProjectFile()
{
    return CProjectFile(*GetAppData(), *GetThemeTemplateManager());
}

void ReportWriteFailure(const std::string& path)
{
    GetUIServices().MessageBox("The project could not be saved to " + path + ".", "VuvedIzarazide",
                               UIServices::OK | UIServices::ICONERROR);
}

} // namespace

int SaveCurrentProject()
{
    const int result = ProjectFile().SaveProject();
    if (result == CProjectFile::kSaveFailed) {
        ReportWriteFailure(GetAppData()->GetProjectPath());
        return -1;
    }
    return result;
}

int WriteProjectTo(const std::string& path)
{
    if (ProjectFile().WriteProjectFile(path))
        return 1;
    ReportWriteFailure(path);
    return 0;
}

int ReadProjectFrom(const std::string& path)
{
    if (ProjectFile().ReadProjectFile(path))
        return 1;
    GetUIServices().MessageBox("The file " + path + " could not be opened as a project.", "VuvedIzarazide",
                               UIServices::OK | UIServices::ICONERROR);
    return 0;
}

void SetProjectRecentFileHandler(void (*handler)(const std::string& path))
{
    CProjectFile::SetRecentFileHandler(handler);
}
