/*
 * Fills in missing output names and extensions in place, then tells which of the resulting SWF and
 * HTML files already exist. Completion comes first, because the existence check uses the names
 * exactly as they stand.
 */
#include "publish/core/OutputNames.h"

#include <strings.h>
#include <sys/stat.h>

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && strcasecmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool CompleteOutputName(std::string& name, const std::string& extension, const std::string& defaultName)
{
    if (name.empty()) {
        // The default is taken as it is; no extension is added to it.
        name = defaultName;
        return true;
    }
    if (EndsWithNoCase(name, extension))
        return false;
    name += extension;
    return true;
}

bool CompleteOutputNames(OutputNames& names, const std::string& defaultFolder)
{
    bool changed = false;
    if (names.folder.empty()) {
        names.folder = defaultFolder;
        changed = true;
    }
    // The |= operator does not short-circuit, so the later names are completed even when an
    // earlier one changed.
    changed |= CompleteOutputName(names.swf, ".swf", "myalbum.swf");
    changed |= CompleteOutputName(names.html, ".html", "myalbum.html");
    changed |= CompleteOutputName(names.xml, ".xml", "slides.xml");
    return changed;
}

std::string ListExistingOutputFiles(const OutputNames& names)
{
    std::string list;
    // Plain concatenation: the folder must already end with its separator, as "/out/" does to give
    // "/out/a.swf".
    const std::string swf = names.folder + names.swf;
    const std::string html = names.folder + names.html;
    if (IsFile(swf))
        list = swf;
    if (IsFile(html))
        list += (list.empty() ? "" : "\n") + html;
    return list;
}
