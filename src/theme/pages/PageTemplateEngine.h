#pragma once
#include <map>
#include <string>
#include <vector>

class CThemeTemplateManager;

// Texts of the pages that come from the program's settings rather than the template.
struct PageTemplateSettings {
    std::string copyright;
    std::string creator_site; // web address of the product named by Creator
    std::string sponsor_site; // web address of the maker
    std::string temp_folder;  // where mode 1 writes "fs_aux.html"; ends in '/'
    std::string album_title;  // the album's title; empty: the output page's name
    bool with_player = false; // pages load the player shipped beside them (not the archive's variant)
};

// Expands a template's ".htt" page templates into HTML pages: "$Name" variables, "<%= ... ;%>"
// integer expressions, "<ca:if>"/"<ca:else>" blocks and "<% ... %>" code blocks.
class CPageTemplateEngine {
public:
    CPageTemplateEngine(const CThemeTemplateManager& manager, PageTemplateSettings settings);

    // Expands templatePath into outputPath (mode 1: the temporary folder's "fs_aux.html", with
    // MainSWF naming the Base64 movie copy). False when the template file does not exist or the
    // page could not be written; a template that exists but cannot be read writes nothing.
    [[nodiscard]] bool Generate(const std::string& templatePath, const std::string& outputPath, int mode);

    // Expands a template text held in memory (the variables must be set already).
    std::string Expand(const std::string& templateText);
    // Evaluates one "<%= ... ;%>" expression to its integer text; "0" when it has no value.
    std::string EvaluateExpression(const std::string& expression) const;

    void SetVariable(const std::string& name, const std::string& value) { m_variables[name] = value; }
    const std::map<std::string, std::string>& GetVariables() const { return m_variables; }

private:
    enum class TokenKind { Text, Tag, Comment, ConditionTag, CodeBlock };
    struct Token {
        TokenKind kind;
        std::string text;
    };

    void SetPageVariables(const std::string& outputPath, int mode);
    Token NextToken();
    void ProcessToken(const Token& token);
    void ProcessConditionTag(const std::string& tag);
    std::string ReplaceVariables(std::string text, bool withDollar) const;
    std::string EvaluateTagExpressions(std::string tag) const;

    const CThemeTemplateManager& m_manager;
    PageTemplateSettings m_settings;
    std::string m_text;
    std::size_t m_pos = 0;
    std::vector<bool> m_conditions;
    bool m_lastClosedCondition = false;
    std::map<std::string, std::string> m_variables;
    std::string m_output;
};
