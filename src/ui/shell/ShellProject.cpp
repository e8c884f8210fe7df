#include "ui/shell/ShellProject.h"

#include "app/core/Localisation.h"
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
    GetUIServices().MessageBox(FormatTranslatedText("The project could not be saved to %s.", path.c_str()),
                               "VuvedIzarazide", UIServices::OK | UIServices::ICONERROR);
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
    GetUIServices().MessageBox(FormatTranslatedText("The file %s could not be opened as a project.", path.c_str()),
                               "VuvedIzarazide", UIServices::OK | UIServices::ICONERROR);
    return 0;
}

void SetProjectRecentFileHandler(void (*handler)(const std::string& path))
{
    CProjectFile::SetRecentFileHandler(handler);
}
