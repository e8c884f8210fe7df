/*
 * Edits one placement through m_state: setters change its current values, and getters read them
 * back. Without a state, setters do nothing and getters return defaults.
 */
#include "swf/writer/SWFDisplayItem.h"

#include <algorithm>
#include <cmath>

namespace {
// CXFORM terms are at most 15-bit signed fields (4-bit field width).
std::int32_t ToMultiplyTerm(double value)
{
    // NaN fails the comparison and becomes 0, as does minus infinity; plus infinity becomes 64,
    // which the clamp below cuts to 16383.
    if (!std::isfinite(value))
        value = value > 0 ? 64.0 : 0.0;
    // 8.8 fixed point: 1.0 gives 256, 0.5 gives 128.
    const double scaled = std::round(value * 256.0);
    return static_cast<std::int32_t>(std::clamp(scaled, -16384.0, 16383.0));
}
} // namespace

void SWFDisplayItem::MoveTo(double x, double y)
{
    if (!m_state)
        return;
    m_state->current.x = x;
    m_state->current.y = y;
}

void SWFDisplayItem::Move(double dx, double dy)
{
    if (!m_state)
        return;
    m_state->current.x += dx;
    m_state->current.y += dy;
}

void SWFDisplayItem::SetDepth(std::uint16_t depth)
{
    // Depth 0 is ignored and the old depth stays.
    if (m_state && depth > 0)
        m_state->current.depth = depth;
}

void SWFDisplayItem::SetName(const std::string& name)
{
    if (!m_state)
        return;
    m_state->current.hasName = true;
    m_state->current.name = name;
}

void SWFDisplayItem::MultColor(double red, double green, double blue, double alpha)
{
    if (!m_state)
        return;
    m_state->current.hasColorTransform = true;
    // Replaces earlier factors: calling twice with 0.5 leaves 128, not 64.
    m_state->current.multiply = {ToMultiplyTerm(red), ToMultiplyTerm(green), ToMultiplyTerm(blue),
                                 ToMultiplyTerm(alpha)};
}

std::uint16_t SWFDisplayItem::GetDepth() const
{
    return m_state ? m_state->current.depth : 0;
}

const SWFPlacement& SWFDisplayItem::GetPlacement() const
{
    // Static, so the returned reference stays valid after the call.
    static const SWFPlacement empty;
    return m_state ? m_state->current : empty;
}
