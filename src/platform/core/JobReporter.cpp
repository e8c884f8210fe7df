/*
 * Implements the reporter that ignores everything and the log that collects a job's entries under
 * a mutex. The log only points to its stop event, so the event must live as long as the log may
 * ask it. The text getters filter the entries by severity, and the outcome is worked out from the
 * entries and the event.
 */
#include "platform/core/JobReporter.h"

#include "platform/core/Event.h"
#include "platform/core/UIServices.h"

void JobReporter::Progress(long long, long long) {}

bool JobReporter::IsStopRequested() const
{
    return false;
}

void JobReporter::Report(Severity, const std::string&) {}

JobReporter& JobReporter::None()
{
    static JobReporter none;
    return none;
}

void JobLog::SetStopEvent(const Event* stop)
{
    std::lock_guard lock(m_mutex);
    m_stop = stop;
}

bool JobLog::IsStopRequested() const
{
    // The event is asked under the lock, so once SetStopEvent returns, no call still uses the
    // previous event.
    std::lock_guard lock(m_mutex);
    return m_stop && m_stop->IsSet();
}

void JobLog::Report(Severity severity, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_entries.push_back(Entry{severity, text});
}

std::vector<JobLog::Entry> JobLog::GetEntries() const
{
    // A copy, so the caller can walk it while the job goes on reporting.
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool JobLog::HasErrors() const
{
    std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries)
        if (entry.severity == Severity::kError)
            return true;
    return false;
}

std::string JobLog::GetErrorText() const
{
    return GetText(Severity::kError);
}

std::string JobLog::GetWarningText() const
{
    return GetText(Severity::kWarning);
}

std::string JobLog::GetText(Severity severity) const
{
    std::lock_guard lock(m_mutex);
    std::string text;
    for (const Entry& entry : m_entries) {
        if (entry.severity != severity)
            continue;
        if (!text.empty())
            text += '\n';
        text += entry.text;
    }
    return text;
}

void JobLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

void ShowJobErrors(const JobLog& log, const std::string& caption)
{
    const std::string text = log.GetErrorText();
    if (!text.empty())
        GetUIServices().MessageBox(text, caption, UIServices::OK | UIServices::ICONERROR);
}

JobOutcome JobLog::GetOutcome() const
{
    // Takes no lock itself, as both calls lock the non-recursive mutex. Errors are checked first:
    // a job that failed and was also stopped counts as failed.
    if (HasErrors())
        return JobOutcome::kFailed;
    return IsStopRequested() ? JobOutcome::kStopped : JobOutcome::kDone;
}
