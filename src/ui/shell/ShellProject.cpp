/*
 * Runs project saves and opens through CProjectFile and turns the outcome into message boxes and
 * small return codes. Each operation makes its own CProjectFile over the shared application data
 * and template manager. Failures are shown before the return, so a caller only has to act on the
 * code.
 */
#include "ui/shell/ShellProject.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "project/ProjectFile.h"
#include "platform/core/UIServices.h"
#include "theme/model/ThemeTemplateManager.h"

namespace {

// Both pointers are dereferenced at once, so the application data and the template manager must
// exist before any project operation runs.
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
    // Only kSaveFailed becomes -1; every other result is passed on with CProjectFile's own value.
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
    // Kept in a local because its report is read after the read has returned, on failure and on
    // success alike.
    CProjectFile file = ProjectFile();
    const int opened = file.ReadProjectFile(path);
    const CProjectFile::OpenReport& report = file.GetOpenReport();
    if (!opened) {
        GetUIServices().MessageBox(TranslateWord("The file could not be opened as a project:") + "\n" + path + "\n\n" +
                                       TranslateWord(report.error),
                                   "VuvedIzarazide", UIServices::OK | UIServices::ICONERROR);
        return 0;
    }
    // From here on the project counts as opened: a missing template and missing photos each give a
    // warning, possibly both, and the result is still 1.
    if (!report.missingTemplate.empty())
        GetUIServices().MessageBox(TranslateWord("The theme template of this project was not found:") + "\n" +
                                       report.missingTemplate + "\n\n" +
                                       TranslateWord("The project's theme settings were not loaded."),
                                   "VuvedIzarazide", UIServices::OK | UIServices::ICONWARNING);
    if (!report.missingPhotos.empty()) {
        const std::vector<std::string>& missing = report.missingPhotos;
        std::string text = TranslateWord("Photos of this project that were not found:") + " " +
                           std::to_string(missing.size()) + "\n";
        // Limits the length of the box: with 8 photos missing, five are named and the last line
        // counts 3 more; with exactly 5 that line is left out.
        constexpr size_t kNamed = 5;
        for (size_t i = 0; i < missing.size() && i < kNamed; ++i)
            text += "\n" + missing[i];
        if (missing.size() > kNamed)
            text += "\n" + TranslateWord("and more:") + " " + std::to_string(missing.size() - kNamed);
        text += "\n\n" + TranslateWord("They stay in the project and show as grey cards until their files are back.");
        GetUIServices().MessageBox(text, "VuvedIzarazide", UIServices::OK | UIServices::ICONWARNING);
    }
    return 1;
}

// The handler is set on the class, so it serves the short-lived CProjectFile of every operation.
// The application passes null at exit.
void SetProjectRecentFileHandler(void (*handler)(const std::string& path))
{
    CProjectFile::SetRecentFileHandler(handler);
}
