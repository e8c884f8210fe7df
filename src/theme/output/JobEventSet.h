#pragma once
#include "theme/output/JobEventWaiter.h"

// The job events of a dialog that runs worker jobs: created with the dialog, they fix how its
// end waits for the jobs (OK waits, Cancel stops and waits, destruction stops when nothing else
// did). The first of these decides; later ones do nothing.
class CJobEventSet : public CJobEventWaiter {
public:
    enum ClosingState : int {
        kOpen = 0,
        kDestroyed = 1,
        kWindowDestroyed = 2,
        kOkOrCancel = 8,
        kWaitedAfterRun = 0x10,
    };

    explicit CJobEventSet(int jobCount = 1);
    ~CJobEventSet() override;

    // The owner window is being destroyed: wait for the jobs without stopping them.
    void WaitOnDestroy();
    // OK: wait for the jobs; the state when already decided.
    int WaitOnOK();
    // Cancel: stop the jobs and wait.
    void StopOnCancel();
    // After a run has ended and the closing is decided: wait again.
    void WaitOnJobsDone();

    int GetClosingState() const { return m_closingState; }

private:
    int m_closingState = kOpen;
};
