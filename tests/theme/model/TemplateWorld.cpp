/*
 * Builds and removes the folders on disk that the theme template tests work in, and offers small
 * file and text helpers. The constructor redirects the home and data folders through environment
 * variables and then installs copies of the fixture files below them, so objects that look up
 * those folders have to be created after it. The home folder is shared by the whole process and
 * goes at exit, while the data folders belong to one TemplateWorld and go with it.
 */
#include "TemplateWorld.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error. Binary mode keeps line
    // ends as they are, which the byte comparisons rely on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // An output stream creates no folders, so the parents have to exist before it opens the file.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // A missing text marks the running test as failed but does not stop it; the text then comes
    // back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

bool XmlLintAccepts(const std::string& path)
{
    const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    // Zero needs xmllint to run and accept the file, so a machine without the tool gets false as
    // well.
    return std::system(command.c_str()) == 0;
}

namespace {

// The application data object lives for the whole process: give it a home of its own before it
// is first made, so it never touches the real user's folders.
void UseScratchHome()
{
    // The static initialiser runs once per process; later calls find the folder already made.
    static const std::string home = [] {
        const std::string folder = MakeScratchFolder("home");
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder + "cache").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (folder + "Documents").c_str(), 1);
        // Kept on the heap: the exit handler runs after static strings are gone.
        static const std::string* toRemove = new std::string(folder);
        // atexit takes a plain function, so the lambda captures nothing and reaches the folder
        // name through the static pointer.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*toRemove, ec);
        });
        return folder;
    }();
    (void)home;
}

} // namespace

TemplateWorld::TemplateWorld()
{
    UseScratchHome();
    root = MakeScratchFolder("theme");
    data = root + "data/";
    // Set before any file is written, so that a manager created after this object finds the
    // scratch folders.
    setenv("VUVEDIZARAZIDE_DATA", data.c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "user").c_str(), 1);
    userData = root + "user/Quenmark/VuvedIzarazide/";

    WriteFile(data + "template/template_preset_class.xml", ReadFile(Fixture("classes.xml")));
    const std::string tiny = ReadFile(Fixture("tiny.xml"));
    WriteFile(PresetFolder("demo") + "tiny.xml", tiny);
    WriteFile(PresetFolder("demo") + "tiny/style.css", "body { color: #333; }\n");
    // Folder and movie name both change, so a test can tell this copy from the one in "demo".
    std::string classic = ReplaceOnce(tiny, "folder=\"tiny\"", "folder=\"old\"");
    classic = ReplaceOnce(classic, "display_name=\"Tiny\"", "display_name=\"Old Tiny\"");
    WriteFile(PresetFolder("classic") + "old.xml", classic);
    WriteFile(PresetFolder("odd") + "odd.xml", tiny);
    WriteFile(PresetFolder("nofamily") + "x.xml", tiny);
    WriteFile(CustomFolder("nopreset") + "x.xml", tiny);
}

TemplateWorld::~TemplateWorld()
{
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(root, ec);
}

std::string TemplateWorld::PresetFolder(const std::string& classFolder) const
{
    return data + "template/preset/" + classFolder + "/";
}

std::string TemplateWorld::CustomFolder(const std::string& classFolder) const
{
    return userData + "template/custom/" + classFolder + "/";
}

std::string TemplateWorld::Fixture(const std::string& name)
{
    return SourcePath("tests/theme/model/fixtures/" + name);
}
