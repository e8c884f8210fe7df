#pragma once
#include <any>
#include <cstdint>

// Where core code posts its window messages. The GUI implements it by queueing an event on a
// window; tests record. Posting never blocks and may be called from any thread.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // A message that carries a value of its own (a text, a shared object) instead of a pointer
    // in wParam: the value travels inside the message and is freed with it, also when the message
    // is never delivered because its window has gone first.
    virtual void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) = 0;
};
