#pragma once
#include <cstdint>

// Where core code posts its window messages. The GUI implements it by queueing an event on a
// window; tests record. Posting never blocks and may be called from any thread.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};
