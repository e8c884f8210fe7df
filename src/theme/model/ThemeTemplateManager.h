#pragma once
#include "platform/core/Messages.h"
#include "theme/model/ThemeTemplateClass.h"
#include "theme/model/ThemeModelListener.h"
#include "theme/model/ThemeTemplateItem_Root.h"

#include <memory>
#include <string>
#include <vector>

class CXmlReader;
class CXmlWriter;
class JobReporter;
class MessageTarget;

// Posted to the registered window after a template was loaded or stored values were applied;
// lParam is the manager.
constexpr unsigned WM_THEME_TEMPLATE_LOADED = WM_USER + 5573;

// The one owner of the template model: the loaded template, the template classes, the current
// class and the window that wants to hear about loads.
class CThemeTemplateManager {
public:
    static constexpr const char* kClassListFile = "template_preset_class.xml";

    CThemeTemplateManager();
    ~CThemeTemplateManager();
    CThemeTemplateManager(const CThemeTemplateManager&) = delete;
    CThemeTemplateManager& operator=(const CThemeTemplateManager&) = delete;

    // Clears the manager, then reads the classes of one family from the class list file in the
    // template folder: old style keeps the classes marked is3Dflash "1", else those marked "0".
    int LoadClassList(const std::string& fileName, bool oldStyle);
    // The family of the classes loaded last.
    bool IsOldStyle() const { return m_oldStyle; }

    int GetClassCount() const { return static_cast<int>(m_classes.size()); }
    CThemeTemplateClass* GetClass(int i) const;
    CThemeTemplateClass* GetCurrentClass();
    void SetCurrentClass(CThemeTemplateClass* templateClass);
    int GetCurrentClassIndex() const;
    CThemeTemplateClassItem* GetCurrentClassItem();

    int LoadTemplate(CThemeTemplateClassItem* item);
    int LoadCurrentTemplate();
    int LoadValues(const CXmlReader& reader, const std::string& parentXPath);
    int WriteValues(CXmlWriter& writer, int depth) const;
    // Finds the stored template: the file in xml_path first, its base preset second. A template
    // of the other family switches the class list to that family.
    int SelectTemplateByPath(const std::string& xmlFile, const std::string& xmlPath, const std::string& presetXmlFile,
                             const std::string& presetXmlPath);
    int SelectTemplateFile(const std::string& path);
    // Writes the loaded template atomically; 0 when it could not be written.
    [[nodiscard]] int SaveTemplateFile(const std::string& path, bool valuesOnly) const;
    [[nodiscard]] int SaveFullTemplate(const std::string& path) const;
    // Saves the loaded template with its current values as a custom preset of the current class
    // and returns the file's path; empty when the name is blank or the file could not be written.
    std::string SaveCustomPreset(const std::string& name);
    // Writes the flash parameter structure into an open document and copies the files it names
    // into folder (the preview folder when null).
    // Referenced files go into folder (the preview folder when null); file items that point
    // outside the places they may read from are told to the reporter and left out.
    int WriteFlashParameters(CXmlWriter& writer, int depth, const std::string* folder, JobReporter* reporter = nullptr);

    void Clear();
    void Close();

    std::string GetPreviewSwfPath() const;
    // The folder of the current template (its page templates live there); empty without one.
    std::string GetTemplateFolderPath();
    std::string GetHttFilePath();
    std::string GetTemplateSwfPath() const;

    CThemeTemplateItem_Root& GetRoot() { return m_root; }
    const CThemeTemplateItem_Root& GetRoot() const { return m_root; }

    // Windows that show classes, templates or template items register here, so that they hear
    // before those are freed (a project of the other family replaces every class at once).
    void AddListener(ThemeModelListener* listener);
    void RemoveListener(ThemeModelListener* listener);

    // Where WM_THEME_TEMPLATE_LOADED goes; null for nowhere.
    void SetNotifyTarget(MessageTarget* target) { m_notify = target; }
    MessageTarget* GetNotifyTarget() const { return m_notify; }

    // Name of the template folder inside the data folders ("template").
    const std::string& GetTemplateFolderName() const { return m_templateFolderName; }
    void SetTemplateFolderName(const std::string& name) { m_templateFolderName = name; }
    std::string GetClassListPath(const std::string& fileName) const;

private:
    void PostLoaded();
    void ReleaseClasses();
    void ResetRoot();
    // The family ("0" or "1") of the class whose preset or custom folder holds path.
    std::string FindFamilyOfTemplate(const std::string& path) const;
    CThemeTemplateClassItem* FindItemByPath(const std::string& path, CThemeTemplateClass** owner) const;

    CThemeTemplateItem_Root m_root;
    std::vector<std::unique_ptr<CThemeTemplateClass>> m_classes;
    CThemeTemplateClass* m_currentClass = nullptr;
    MessageTarget* m_notify = nullptr;
    std::vector<ThemeModelListener*> m_listeners;
    std::string m_templateFolderName = "template";
    std::string m_classListFile;
    bool m_oldStyle = false;
};

// The global manager.
CThemeTemplateManager* GetThemeTemplateManager();
