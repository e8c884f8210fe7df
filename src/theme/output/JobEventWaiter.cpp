/*
 * Waits for worker jobs in short steps: WaitAll finds the first event still unset, pumps the
 * owner, waits briefly on that event and looks again until none is unset. The stop event is only a
 * request, so the stopping calls also wait until the jobs report their own end.
 */
#include "theme/output/JobEventWaiter.h"

#include <algorithm>

namespace {
// How long one wait lasts between two pumps.
constexpr int kWaitStepMs = 200;
} // namespace

CJobEventWaiter::CJobEventWaiter(int jobCount)
{
    // At least one event is made even for a count of 0, because GetJobEvent falls back to index 0.
    for (int i = 0; i < std::max(jobCount, 1); ++i)
        m_jobEvents.push_back(std::make_unique<Event>(true));
}

CJobEventWaiter::~CJobEventWaiter() = default;

Event& CJobEventWaiter::GetJobEvent(int i)
{
    if (i < 0 || i >= GetJobCount())
        i = 0;
    return *m_jobEvents[std::size_t(i)];
}

void CJobEventWaiter::ResetJobEvents()
{
    for (auto& event : m_jobEvents)
        event->Reset();
}

std::vector<Event*> CJobEventWaiter::JobEvents()
{
    std::vector<Event*> events;
    for (auto& event : m_jobEvents)
        events.push_back(event.get());
    return events;
}

int CJobEventWaiter::WaitAll(const std::vector<Event*>& events, bool pump)
{
    for (;;) {
        auto unset = std::find_if(events.begin(), events.end(), [](Event* e) { return e && !e->IsSet(); });
        if (unset == events.end())
            break;
        // With a pump the wait step drops from 200 to 50 ms, so the window gets its turn more
        // often.
        if (pump && m_pump)
            m_pump();
        // A wait on the first pending event wakes as soon as it is set.
        (*unset)->Wait(pump && m_pump ? kWaitStepMs / 4 : kWaitStepMs);
    }
    return IsStopRequested() ? 0 : 1;
}

int CJobEventWaiter::WaitForJobs(bool pump)
{
    return WaitAll(JobEvents(), pump);
}

int CJobEventWaiter::StopAndWait(const std::vector<Event*>& events, bool pump)
{
    m_stopEvent.Set();
    if (!events.empty())
        WaitAll(events, pump);
    return 1;
}

int CJobEventWaiter::StopJobs(bool pump)
{
    return StopAndWait(JobEvents(), pump);
}
