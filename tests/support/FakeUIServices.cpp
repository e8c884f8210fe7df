/*
 * Stands in for the user interface during a test: message boxes, file choosers and open requests
 * are logged under one mutex and answered at once, with no window shown. The three choosers draw
 * on one answer queue through NextFile, so answers must be queued in the order the code will ask.
 * The query methods return copies, which stay valid while other threads go on calling. The answer
 * queues and openSucceeds are public and take no lock, so set them before such threads start.
 */
#include "FakeUIServices.h"

FakeUIServices::FakeUIServices()
{
    SetUIServices(this);
}
FakeUIServices::~FakeUIServices()
{
    SetUIServices(nullptr);
}

std::vector<FakeUIServices::Call> FakeUIServices::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<FakeUIServices::Call> FakeUIServices::CallsOf(const std::string& kind) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Call> found;
    for (const Call& call : m_calls)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

std::vector<FakeUIServices::Call> FakeUIServices::CallsOffThread(std::thread::id thread) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Call> found;
    for (const Call& call : m_calls)
        if (call.thread != thread)
            found.push_back(call);
    return found;
}

int FakeUIServices::busyDepth() const
{
    std::lock_guard lock(m_mutex);
    return m_busy;
}

int FakeUIServices::MessageBox(const std::string& text, const std::string&, unsigned style)
{
    std::lock_guard lock(m_mutex);
    // The thread is left out here, so Call's own initializer records the calling one.
    m_calls.push_back({"MessageBox", text, style});
    if (!messageBoxAnswers.empty()) {
        const int answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // The low four bits select the buttons and higher flags are ignored: 0x24 & 0xF gives 4.
    const unsigned buttons = style & 0xF;
    if (buttons == RETRYCANCEL)
        return IDCANCEL;
    return (buttons == YESNO || buttons == YESNOCANCEL) ? IDYES : IDOK;
}

std::string FakeUIServices::NextFile(const char* kind, const std::string& title)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({kind, title, 0});
    if (fileAnswers.empty())
        return {};
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::string FakeUIServices::ChooseOpenFile(const std::string& title, const std::vector<FileFilter>&, const std::string&)
{
    return NextFile("ChooseOpenFile", title);
}

std::string FakeUIServices::ChooseSaveFile(const std::string& title, const std::vector<FileFilter>&, const std::string&)
{
    return NextFile("ChooseSaveFile", title);
}

std::string FakeUIServices::ChooseFolder(const std::string& title, const std::string&)
{
    return NextFile("ChooseFolder", title);
}

void FakeUIServices::BeginBusyCursor()
{
    std::lock_guard lock(m_mutex);
    ++m_busy;
}

void FakeUIServices::EndBusyCursor()
{
    std::lock_guard lock(m_mutex);
    // Nothing stops this at zero, so an unmatched end shows up as a negative busyDepth.
    --m_busy;
}

bool FakeUIServices::OpenUrl(const std::string& url)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({"OpenUrl", url, 0});
    return openSucceeds;
}

bool FakeUIServices::OpenPath(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({"OpenPath", path, 0});
    return openSucceeds;
}
