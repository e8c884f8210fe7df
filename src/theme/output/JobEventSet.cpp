/*
 * Each way of ending the dialog claims m_closingState before it waits, so an ending that arrives
 * through the pump during that wait, or the destructor afterwards, finds the state taken and
 * starts no second wait.
 */
#include "theme/output/JobEventSet.h"

CJobEventSet::CJobEventSet(int jobCount) : CJobEventWaiter(jobCount) {}

CJobEventSet::~CJobEventSet()
{
    if (m_closingState == kOpen) {
        m_closingState = kDestroyed;
        StopJobs(true);
    }
}

void CJobEventSet::WaitOnDestroy()
{
    if (m_closingState == kOpen) {
        m_closingState = kWindowDestroyed;
        WaitForJobs(true);
    }
}

int CJobEventSet::WaitOnOK()
{
    if (m_closingState != kOpen)
        return m_closingState;
    m_closingState = kOkOrCancel;
    return WaitForJobs(true);
}

void CJobEventSet::StopOnCancel()
{
    if (m_closingState == kOpen) {
        m_closingState = kOkOrCancel;
        StopJobs(true);
    }
}

void CJobEventSet::WaitOnJobsDone()
{
    if (m_closingState != kOpen) {
        // The bit is added to the state: 8 becomes 0x18, so the first reason stays readable.
        m_closingState |= kWaitedAfterRun;
        WaitForJobs(true);
    }
}
