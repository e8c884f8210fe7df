/*
 * Splits a path into folder, name and extension and asks the system about its type and existence.
 * The parts come from the text alone; GetTypeName and Exists call stat each time, so they reflect
 * the disk at the moment of the call.
 */
#include "photos/explorer/ExplorerFileItem.h"

#include <gio/gio.h>
#include <sys/stat.h>

CExplorerFileItem::CExplorerFileItem(std::string path) : m_path(std::move(path)) {}

std::string CExplorerFileItem::GetFolder() const
{
    const auto slash = m_path.find_last_of('/');
    return slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1);
}

std::string CExplorerFileItem::GetName() const
{
    const auto slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string CExplorerFileItem::GetExtension() const
{
    const std::string name = GetName();
    const auto dot = name.find_last_of('.');
    // A name that starts with its only dot, such as ".profile", has no extension.
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string CExplorerFileItem::GetTypeName() const
{
    struct stat info {};
    const bool folder = stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    // Without file data the guess rests on the name alone, so the contents are not read. Both
    // branches give a string that g_free must release.
    gchar* type = folder ? g_strdup("inode/directory") : g_content_type_guess(GetName().c_str(), nullptr, 0, nullptr);
    if (!type)
        return {};
    std::string result;
    if (gchar* description = g_content_type_get_description(type)) {
        result = description;
        g_free(description);
    }
    g_free(type);
    return result;
}

std::string CExplorerFileItem::FolderTypeName()
{
    std::string result;
    if (gchar* description = g_content_type_get_description("inode/directory")) {
        result = description;
        g_free(description);
    }
    return result;
}

bool CExplorerFileItem::Exists() const
{
    if (m_path.empty())
        return false;
    std::string path = m_path;
    // stat fails for a regular file written with a trailing '/', so the slashes go first; "/"
    // itself is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}
