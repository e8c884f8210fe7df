#pragma once
#include <functional>

class Event;

// Waits for a condition while the GUI keeps answering: the wait goes in steps, and between
// steps pending window events are dispatched. A nested call (from an event handled during the
// wait) does not dispatch again, it only waits, so handlers cannot pile up on the stack.
// timeoutMs < 0 waits forever. Returns true when the condition became true.
bool WaitWhilePumping(const std::function<bool()>& done, int timeoutMs = -1, int stepMs = 50);
bool WaitWhilePumping(const Event& event, int timeoutMs = -1, int stepMs = 50);
