#pragma once
#include <mutex>
#include <string>
#include <vector>

class Event;

// How a background job ended. A stop the user asked for is no failure: it ends quietly.
enum class JobOutcome { kDone, kStopped, kFailed };

// What a background job tells its owner while it runs: progress, whether it should stop, and
// its problems by severity. Jobs call it from their worker threads and never show a message box
// themselves; the owner shows what was reported once the job has ended. The base does nothing,
// so a job that nobody listens to runs as it would without it.
class JobReporter {
public:
    enum class Severity { kInfo, kWarning, kError };

    virtual ~JobReporter() = default;
    virtual void Progress(long long done, long long total);
    virtual bool IsStopRequested() const;
    virtual void Report(Severity severity, const std::string& text);

    void Error(const std::string& text) { Report(Severity::kError, text); }
    void Warning(const std::string& text) { Report(Severity::kWarning, text); }

    // The do-nothing reporter, for jobs started without one.
    static JobReporter& None();
};

// Keeps what a job reported for its owner to show after the end; asks the stop event (when
// given) whether to stop. Safe to use from several threads at once.
class JobLog : public JobReporter {
public:
    struct Entry {
        Severity severity;
        std::string text;
    };

    explicit JobLog(const Event* stop = nullptr) : m_stop(stop) {}
    void SetStopEvent(const Event* stop);

    bool IsStopRequested() const override;
    void Report(Severity severity, const std::string& text) override;

    std::vector<Entry> GetEntries() const;
    bool HasErrors() const;
    // The errors, one a line, in the order they came.
    std::string GetErrorText() const;
    // The same for the warnings: what went wrong without failing the job.
    std::string GetWarningText() const;
    void Clear();
    // Failed when an error was reported, else Stopped when a stop was asked, else Done.
    JobOutcome GetOutcome() const;

private:
    std::string GetText(Severity severity) const;

    mutable std::mutex m_mutex;
    const Event* m_stop;
    std::vector<Entry> m_entries;
};

// Shows the errors of an ended job in one message box; nothing when there are none.
void ShowJobErrors(const JobLog& log, const std::string& caption);
