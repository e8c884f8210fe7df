#include "platform/wx/WxMessageTarget.h"

wxDEFINE_EVENT(wxEVT_VI_MESSAGE, ViMessageEvent);

ViMessageEvent::ViMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
    : wxEvent(0, wxEVT_VI_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

void WxMessageTarget::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    std::lock_guard lock(m_mutex);
    if (m_handler)
        wxQueueEvent(m_handler, new ViMessageEvent(message, wParam, lParam));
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
