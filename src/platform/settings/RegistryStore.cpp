#include "platform/settings/RegistryStore.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/SpecialFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A whole decimal number (blanks around it allowed) in [minimum, maximum].
bool ParseNumber(const std::string& text, long long minimum, long long maximum, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0' || number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

} // namespace

std::string CRegistryStore::GetSettingsFilePath()
{
    return GetConfigHome() + "Quenmark/VuvedIzarazide.ini";
}

CRegistryStore::CRegistryStore(std::string filePath, std::string group)
    : m_filePath(std::move(filePath)), m_group(std::move(group))
{
}

CRegistryStore::~CRegistryStore() = default;

std::unique_ptr<CPersistStore> CRegistryStore::CreateChild(const std::string& name)
{
    return std::make_unique<CRegistryStore>(m_filePath, m_group.empty() ? name : m_group + "/" + name);
}

bool CRegistryStore::Open(bool forWriting)
{
    m_config.reset();
    m_writing = forWriting;
    struct stat info {};
    const bool exists = stat(m_filePath.c_str(), &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || static_cast<size_t>(info.st_size) > kMaxFileBytes)) {
        // Unusable file: reading gives the defaults; writing replaces it.
        if (!forWriting)
            return false;
    }
    if (!exists && !forWriting)
        return false;
    if (forWriting && !CreateFolders(FolderOf(m_filePath)))
        return false;

    wxLogNull quiet; // a damaged line is skipped, not reported in a window
    wxFileConfig* config = nullptr;
    if (exists && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kMaxFileBytes) {
        wxFileInputStream in(wxString::FromUTF8(m_filePath));
        if (!in.IsOk() && !forWriting)
            return false;
        config = in.IsOk() ? new wxFileConfig(in) : nullptr;
    }
    // No file of its own: the text is loaded and saved here, through streams.
    if (!config)
        config = new wxFileConfig(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    m_config.reset(config);
    // Stored folders and links are plain texts: "$NAME" in them is no variable to expand.
    m_config->SetExpandEnvVars(false);
    m_config->SetPath("/" + wxString::FromUTF8(m_group));
    return true;
}

bool CRegistryStore::BeginRead()
{
    // What a save cut short by a crash left behind goes at the next start.
    RemoveStaleTemporaries(m_filePath);
    return Open(false);
}

bool CRegistryStore::EndRead()
{
    m_config.reset();
    return true;
}

bool CRegistryStore::BeginWrite()
{
    return Open(true);
}

bool CRegistryStore::EndWrite()
{
    if (!m_config)
        return true;
    bool ok = false;
    {
        wxLogNull quiet;
        // Replaced whole through a temporary file and a rename (never removed first), so a crash
        // at any moment leaves the old or the new file. New files are private: the account
        // name lives here too.
        wxMemoryOutputStream out;
        if (m_config->Save(out)) {
            const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
            RemoveStaleTemporaries(m_filePath);
            ok = WriteFileAtomically(m_filePath, buffer->GetBufferStart(), buffer->GetIntPosition(), 0600);
        }
    }
    m_config.reset();
    return ok;
}

bool CRegistryStore::ReadText(const std::string& name, std::string& text)
{
    wxString value;
    if (!m_config || m_writing || !m_config->Read(wxString::FromUTF8(name), &value))
        return false;
    text = value.ToStdString(wxConvUTF8);
    return true;
}

bool CRegistryStore::WriteText(const std::string& name, const std::string& text)
{
    return m_config && m_writing && m_config->Write(wxString::FromUTF8(name), wxString::FromUTF8(text));
}

bool CRegistryStore::ExchangeRawString(const std::string& name, std::string& value, bool save)
{
    return save ? WriteText(name, value) : ReadText(name, value);
}

bool CRegistryStore::ExchangeRawUInt32(const std::string& name, uint32_t& value, bool save)
{
    if (save)
        return WriteText(name, std::to_string(value));
    std::string text;
    long long number;
    if (!ReadText(name, text) || !ParseNumber(text, 0, UINT32_MAX, number))
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool CRegistryStore::ExchangeRawInt32(const std::string& name, int32_t& value, bool save)
{
    if (save)
        return WriteText(name, std::to_string(value));
    std::string text;
    long long number;
    if (!ReadText(name, text) || !ParseNumber(text, INT32_MIN, INT32_MAX, number))
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

void GetRegistryString(const std::string& name, std::string& value)
{
    value.clear();
    CRegistryStore store;
    if (store.BeginRead())
        store.ExchangeString(name, value, false);
    store.EndRead();
}

bool SetRegistryString(const std::string& name, const std::string& value)
{
    CRegistryStore store;
    std::string text = value;
    const bool ok = store.BeginWrite() && store.ExchangeString(name, text, true);
    return store.EndWrite() && ok;
}
