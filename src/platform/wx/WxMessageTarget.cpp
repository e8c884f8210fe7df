#include "platform/wx/WxMessageTarget.h"

wxDEFINE_EVENT(wxEVT_VI_MESSAGE, ViMessageEvent);

ViMessageEvent::ViMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload)
    : wxEvent(0, wxEVT_VI_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam),
      m_payload(std::move(payload))
{
}

void WxMessageTarget::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    PostMessageWith(message, wParam, lParam, std::any());
}

void WxMessageTarget::PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                      std::any payload)
{
    // A window that has gone takes no message: the payload is freed here, with the event
    // that is never made. A window destroyed with the event still queued frees it with its
    // pending events.
    std::lock_guard lock(m_mutex);
    if (m_handler)
        wxQueueEvent(m_handler, new ViMessageEvent(message, wParam, lParam, std::move(payload)));
}

void WxMessageTarget::Detach()
{
    std::lock_guard lock(m_mutex);
    m_handler = nullptr;
}

bool WxMessageTarget::IsAttached() const
{
    std::lock_guard lock(m_mutex);
    return m_handler != nullptr;
}
