#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

// A stop event and a number of job events (set means no job is running), with waits that keep
// the owner's window alive through a pump callback. Without a pump the waits simply wait.
class CJobEventWaiter {
public:
    explicit CJobEventWaiter(int jobCount);
    virtual ~CJobEventWaiter();
    CJobEventWaiter(const CJobEventWaiter&) = delete;
    CJobEventWaiter& operator=(const CJobEventWaiter&) = delete;

    // Called while waiting "with pumping"; the GUI hands in a call that runs its event loop once.
    void SetPump(std::function<void()> pump) { m_pump = std::move(pump); }

    bool IsStopRequested() const { return m_stopEvent.IsSet(); }
    Event& GetStopEvent() { return m_stopEvent; }
    int GetJobCount() const { return int(m_jobEvents.size()); }
    // Job event i; job event 0 when i is out of range.
    Event& GetJobEvent(int i);
    void ResetJobEvents();

    // Waits until every event is set; 1 unless the stop event is set by then.
    int WaitAll(const std::vector<Event*>& events, bool pump);
    int WaitForJobs(bool pump);
    // Sets the stop event, then waits for the events; 1.
    int StopAndWait(const std::vector<Event*>& events, bool pump);
    int StopJobs(bool pump);

private:
    std::vector<Event*> JobEvents();

    Event m_stopEvent;
    std::vector<std::unique_ptr<Event>> m_jobEvents;
    std::function<void()> m_pump;
};
