#pragma once
#include "platform/core/MessageTarget.h"

#include <wx/event.h>

#include <any>
#include <memory>
#include <mutex>

// The window side of a posted message: (message, wParam, lParam) and the value the message owns,
// if any, as one wx event type. The value is freed with the event, delivered or not.
class ViMessageEvent : public wxEvent {
public:
    ViMessageEvent(unsigned message = 0, std::uintptr_t wParam = 0, std::intptr_t lParam = 0,
                   std::any payload = std::any());

    unsigned GetMessage() const { return m_message; }
    std::uintptr_t GetWParam() const { return m_wParam; }
    std::intptr_t GetLParam() const { return m_lParam; }
    // The value the message carries; null when it carries none or one of another type.
    template <class T>
    const T* GetPayload() const
    {
        return std::any_cast<T>(&m_payload);
    }
    const std::any& GetPayloadAny() const { return m_payload; }
    wxEvent* Clone() const override { return new ViMessageEvent(*this); }

private:
    unsigned m_message;
    std::uintptr_t m_wParam;
    std::intptr_t m_lParam;
    std::any m_payload;
};

wxDECLARE_EVENT(wxEVT_VI_MESSAGE, ViMessageEvent);

// Queues posted messages on a wx event handler; safe to call from any thread. The owning window
// detaches it in its destructor, so a worker that still holds the target after the window is gone
// posts into nothing instead of into a freed window.
class WxMessageTarget : public MessageTarget {
public:
    explicit WxMessageTarget(wxEvtHandler* handler) : m_handler(handler) {}

    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) override;
    void Detach();
    bool IsAttached() const;

    static std::shared_ptr<WxMessageTarget> Create(wxEvtHandler* handler)
    {
        return std::make_shared<WxMessageTarget>(handler);
    }

private:
    mutable std::mutex m_mutex;
    wxEvtHandler* m_handler;
};
