#pragma once
#include "theme/model/ThemeTemplateItem.h"

class CThemeTemplateItem_Group;
class CThemeTemplateItemMusicPath;

// The root of a template: its groups, the files that make up the template's output and the
// index of the items whose categories the program itself reads.
class CThemeTemplateItem_Root : public CThemeTemplateItem {
public:
    static constexpr const char* kElementName = "flash_template_parameters_profile";

    CThemeTemplateItem_Root();
    // Loads the template from the document's root element; the path argument is not used.
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int WriteTemplate(CXmlWriter& writer, int id, int depth) const override;
    int WriteValues(CXmlWriter& writer, int id, int depth) const override;
    // Applies stored values found under parentXPath (the document's root element when empty),
    // only when they were stored for this template.
    int LoadValues(const CXmlReader& reader, const std::string& parentXPath) override;
    int WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context) override;
    int WriteFlashAttributes(FlashAttributeSink& sink) override;

    int GetGroupCount() const { return GetChildCount(); }
    CThemeTemplateItem_Group* GetGroup(int i) const;

    // The first item of a well-known category, or null.
    CThemeTemplateItem* GetWellKnownItem(unsigned category) const;
    // Its value as a number; fallback when the item is missing or unreadable.
    std::int32_t GetWellKnownLong(unsigned category, std::int32_t fallback = 100) const;

    int GetMovieWidth() const;
    int GetMovieHeight() const;
    int GetSlideWidth() const;
    int GetSlideHeight() const;
    int GetThumbWidth() const;
    int GetThumbHeight() const;
    bool WantsThumbnails() const;
    CThemeTemplateItemMusicPath* GetMusicItem() const;
    std::string GetMusicFileName() const;

    int GetFixedFileCount() const { return static_cast<int>(m_fixedFiles.size()); }
    // Fixed file i as a full path, empty out of range.
    std::string GetFixedFilePath(int i) const;
    std::string GetAuxHttPath() const;

    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetSwfFile() const { return m_swfFile; }
    const std::string& GetPreview() const { return m_preview; }
    const std::string& GetXmlConfigFile() const { return m_xmlConfigFile; }
    void SetXmlConfigFile(const std::string& name) { m_xmlConfigFile = name; }
    const std::string& GetSwfPathBase() const { return m_swfPathBase; }
    const std::string& GetHttFile() const { return m_httFile; }
    const std::string& GetHtmlFile() const { return m_htmlFile; }
    const std::string& GetOutputResFolder() const { return m_outputResFolder; }
    const std::string& GetAuxHttFile() const { return m_auxHttFile; }
    const std::string& GetAuxHttPathBase() const { return m_auxHttPathBase; }
    const std::string& GetAuxHtmlFile() const { return m_auxHtmlFile; }
    int GetDonotCreateBigImage() const { return m_donotCreateBigImage; }
    int GetWebAlbum() const { return m_webAlbum; }
    // Output names chosen by publishing; empty means swf_file and html_file.
    void SetOutputSwfName(const std::string& name);
    void SetOutputHtmlName(const std::string& name);
    const std::string& GetOutputSwfName() const { return m_outputSwfName; }
    const std::string& GetOutputHtmlName() const { return m_outputHtmlName; }
    // The name a saved custom preset shows instead of display_name.
    void SetCustomDisplayName(const std::string& name) { m_customDisplayName = name; }
    const std::string& GetCustomDisplayName() const { return m_customDisplayName; }

private:
    void BuildWellKnownIndex() const;
    static void CollectItemsByCategory(CThemeTemplateItem* item, std::vector<CThemeTemplateItem*>& index);

    std::string m_folder;
    std::string m_swfFile;
    std::string m_preview;
    std::string m_customDisplayName;
    std::string m_xmlConfigFile;
    std::string m_swfPathBase; // '/' separators
    mutable std::vector<CThemeTemplateItem*> m_wellKnown;
    mutable int m_indexBuilds = 0;
    std::vector<std::string> m_fixedFiles; // '/' separators
    std::string m_httFile;
    std::string m_htmlFile;
    std::string m_outputResFolder;
    std::string m_outputSwfName;
    std::string m_outputHtmlName;
    std::string m_auxHttFile;
    std::string m_auxHttPathBase; // '/' separators
    std::string m_auxHtmlFile;
    int m_donotCreateBigImage = 0;
    int m_webAlbum = 0;
};
