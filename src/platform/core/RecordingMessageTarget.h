#pragma once
#include "platform/core/MessageTarget.h"

#include <condition_variable>
#include <mutex>
#include <vector>

// Keeps every posted message in order; used by tests and by headless runs of core jobs.
class RecordingMessageTarget : public MessageTarget {
public:
    struct Message {
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::any payload;
    };

    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) override;

    std::vector<Message> Messages() const;
    std::vector<Message> MessagesOf(unsigned message) const;
    // Waits until a message with this number has arrived; false after timeoutMs.
    bool WaitFor(unsigned message, int timeoutMs) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    std::vector<Message> m_messages;
};
