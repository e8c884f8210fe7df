#pragma once
#include <functional>

class Event;

// Waits for a condition while the GUI keeps answering: the wait goes in steps, and between
// steps pending window events are dispatched. A nested call (from an event handled during the
// wait) does not dispatch again, it only waits, so handlers cannot pile up on the stack.
// timeoutMs < 0 waits forever. Returns true when the condition became true.
bool WaitWhilePumping(const std::function<bool()>& done, int timeoutMs = -1, int stepMs = 50);
bool WaitWhilePumping(const Event& event, int timeoutMs = -1, int stepMs = 50);

// Like WaitWhilePumping, but the user's clicks, keys and drops stay queued until the caller is
// done: the windows repaint, and timers and worker results are handled, meanwhile. For work the
// caller finishes before it returns and that no other command may come between.
bool WaitWhileRepainting(const std::function<bool()>& done, int stepMs = 5);
// Handles once what is pending, the user's input left queued as above; nothing when another
// wait is already handling events further up the stack.
void RepaintPending();
