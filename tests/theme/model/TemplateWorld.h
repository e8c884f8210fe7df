#pragma once
#include <string>

// A data folder and a user data folder of their own for one test, with the small template
// classes of the fixtures installed: class "demo" (new style) holding tiny.xml, class "classic"
// (old style) holding a copy under another folder and movie name.
struct TemplateWorld {
    TemplateWorld();
    ~TemplateWorld();

    std::string root;     // scratch folder, ends in '/'
    std::string data;     // shipped data folder
    std::string userData; // the program's folder in the user's data folder

    std::string PresetFolder(const std::string& classFolder) const;
    std::string CustomFolder(const std::string& classFolder) const;
    static std::string Fixture(const std::string& name);
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// Replaces the first occurrence of from (which must be there) with to.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to);
// xmllint's verdict on a file.
bool XmlLintAccepts(const std::string& path);
