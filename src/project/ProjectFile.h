#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CAppData;
class CThemeTemplateManager;
class CXmlReader;

// The project file (".vqx"): album fields, output folders and names, the chosen template with
// its values, the soundtrack list and every photo, plus the photo list's own ".info" sidecar
// beside it. It works on the application data and the template manager it is given.
class CProjectFile {
public:
    // Results of SaveProject.
    enum SaveResult : int { kSaveFailed = -1, kSaveCancelled = 0, kSaved = 1 };

    CProjectFile(CAppData& app, CThemeTemplateManager& manager);

    // Writes the project to path (atomically, so a failed write leaves the old file whole) and
    // the sidecar beside that path. 1 written; 0 when the file could not be written, the
    // project then stays modified.
    [[nodiscard]] int WriteProjectFile(const std::string& path);
    // Opens a project. 0 when the file cannot be read or is no project file: the current
    // project and its path stay as they were. 1 when opened. Either way GetOpenReport tells
    // what the user should hear about.
    int ReadProjectFile(const std::string& path);
    // What the last ReadProjectFile found wrong.
    struct OpenReport {
        // Why the file could not be opened (the reader's reason); empty when it was opened.
        std::string error;
        // The template the project names ("folder/file.xml") when it was not found; its
        // stored values were then not applied.
        std::string missingTemplate;
        // The photos whose files were not found, in project order; they stay in the project.
        std::vector<std::string> missingPhotos;
    };
    const OpenReport& GetOpenReport() const { return m_openReport; }
    // Saves under the project's path, asking for one (Save As) while it is untitled.
    // kSaveFailed when writing failed (the caller tells the user), kSaveCancelled when the user
    // cancelled the dialog.
    [[nodiscard]] int SaveProject();

    // The sidecar of a project path: the same name with the extension ".info".
    static std::string GetSidecarPath(const std::string& projectPath);
    // Called with each path written, for the recent-file list; the program's window sets it.
    static void SetRecentFileHandler(std::function<void(const std::string&)> handler);

    static constexpr const char* kRootName = "Zort_Project";

    // What a project file says, before any of it is applied. Values a file leaves out stay
    // empty so that the project's defaults remain.
    struct StoredPhoto {
        std::string path;
        std::optional<int> rotateAngle, showDuration, transitionDuration, transitionEffect;
        std::optional<std::string> title, description, link;
    };
    struct Contents {
        std::optional<int> width, height, frameRate, themeId, decorationId, urlTarget;
        std::optional<int> transitionDuration, showDuration;
        int themeStyle = 1;
        std::optional<std::string> title;
        std::uint32_t backgroundColor = 0;
        std::string tempFolder, outputFolder;
        std::optional<std::string> swfName, htmlName, xmlName;
        std::string xmlFile, xmlPath, presetXmlFile, presetXmlPath;
        std::vector<std::string> music;
        std::vector<StoredPhoto> photos;
    };
    // Reads the contents of a loaded document; false when it is no project file. Counts in the
    // file are bounded by the elements it holds; output names come back as plain file names.
    static bool ParseContents(const CXmlReader& reader, Contents& contents);

private:
    // Removes the temporary files that interrupted saves of the project and its sidecar left.
    static void RemoveSaveLeftovers(const std::string& projectPath);

    CAppData& m_app;
    CThemeTemplateManager& m_manager;
    OpenReport m_openReport;
};
