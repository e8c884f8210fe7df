/*
 * Both waits run one loop that tests the condition, checks the time limit, sleeps a step and then
 * dispatches events, with g_pumpDepth telling nested waits apart.
 */
#include "platform/wx/PumpingWait.h"

#include "platform/core/Event.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A plain counter without locking, so waits are expected on one thread.
int g_pumpDepth = 0;

void DispatchPending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

bool WaitImpl(const std::function<bool()>& done, const std::function<void(int)>& sleep, int timeoutMs, int stepMs)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ++g_pumpDepth;
    const bool outermost = g_pumpDepth == 1;
    bool result = false;
    for (;;) {
        // Tested before the time limit, so a timeout of 0 still checks once, and a condition met
        // during the last step counts as success.
        if (done()) {
            result = true;
            break;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (timeoutMs >= 0 && elapsed >= timeoutMs)
            break;
        int step = stepMs;
        // The last step is shortened to the time left: 120 ms in steps of 50 sleeps about 50, 50
        // and 20.
        if (timeoutMs >= 0)
            step = static_cast<int>(std::min<long long>(stepMs, timeoutMs - elapsed));
        sleep(step);
        if (outermost)
            DispatchPending();
    }
    --g_pumpDepth;
    return result;
}

} // namespace

bool WaitWhilePumping(const std::function<bool()>& done, int timeoutMs, int stepMs)
{
    return WaitImpl(
        done, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }, timeoutMs, stepMs);
}

bool WaitWhilePumping(const Event& event, int timeoutMs, int stepMs)
{
    return WaitImpl([&] { return event.IsSet(); }, [&](int ms) { event.Wait(ms); }, timeoutMs, stepMs);
}
