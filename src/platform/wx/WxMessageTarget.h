#pragma once
#include "platform/core/MessageTarget.h"

#include <wx/event.h>

#include <memory>
#include <mutex>

// The window side of a posted message: (message, wParam, lParam) as one wx event type.
class ViMessageEvent : public wxEvent {
public:
    ViMessageEvent(unsigned message = 0, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    unsigned GetMessage() const { return m_message; }
    std::uintptr_t GetWParam() const { return m_wParam; }
    std::intptr_t GetLParam() const { return m_lParam; }
    wxEvent* Clone() const override { return new ViMessageEvent(*this); }

private:
    unsigned m_message;
    std::uintptr_t m_wParam;
    std::intptr_t m_lParam;
};

wxDECLARE_EVENT(wxEVT_VI_MESSAGE, ViMessageEvent);

// Queues posted messages on a wx event handler; safe to call from any thread. The owning window
// detaches it in its destructor, so a worker that still holds the target after the window is gone
// posts into nothing instead of into a freed window.
class WxMessageTarget : public MessageTarget {
public:
    explicit WxMessageTarget(wxEvtHandler* handler) : m_handler(handler) {}

    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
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
