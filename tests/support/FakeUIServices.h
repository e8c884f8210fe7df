#pragma once
#include "platform/core/UIServices.h"

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Records every call and answers from scripted queues (defaults: IDOK/IDYES, IDCANCEL to a
// Retry/Cancel question, cancelled files).
// Installs itself for its lifetime.
class FakeUIServices : public UIServices {
public:
    struct Call {
        std::string kind; // "MessageBox", "ChooseOpenFile", ...
        std::string text; // message text, dialog title or the url/path opened
        unsigned style = 0;
        std::thread::id thread = std::this_thread::get_id(); // where it was made
    };

    FakeUIServices();
    ~FakeUIServices() override;

    std::deque<int> messageBoxAnswers;
    std::deque<std::string> fileAnswers; // for ChooseOpenFile/ChooseSaveFile/ChooseFolder
    bool openSucceeds = true;

    std::vector<Call> Calls() const;
    std::vector<Call> CallsOf(const std::string& kind) const;
    // The calls made on any other thread than this one (windows belong to one thread).
    std::vector<Call> CallsOffThread(std::thread::id thread) const;
    int busyDepth() const;

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    std::string ChooseOpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initialPath) override;
    std::string ChooseSaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initialPath) override;
    std::string ChooseFolder(const std::string& title, const std::string& initialPath) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    bool OpenUrl(const std::string& url) override;
    bool OpenPath(const std::string& path) override;

private:
    std::string NextFile(const char* kind, const std::string& title);
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    int m_busy = 0;
};
