/*
 * Works out the bar and button colours and keeps them in one shared manager. The constructor fills
 * them from the display depth; OnUpdateSystemColors computes both sets again and has to be called
 * for later changes to show. Above 8 bits per pixel and outside plain colour mode they derive from
 * fixed values, otherwise they are the desktop's own.
 */
#include "ui/shell/ZortVisualManager.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace {

// Rounds first, then limits, so 280.8 ends as 255 and does not wrap around in the narrow type.
unsigned char Clamp(double value)
{
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

CZortVisualManager& CZortVisualManager::Get()
{
    // Made on the first call, which reads the display depth, so wxWidgets must be running by then.
    static CZortVisualManager manager;
    return manager;
}

CZortVisualManager::CZortVisualManager()
{
    const int depth = wxDisplayDepth();
    OnUpdateSystemColors(depth, false);
}

// Weight 0 gives base and 1 gives other; a weight above 1 goes past other, up to the limits of
// Clamp.
wxColour CZortVisualManager::Mix(const wxColour& base, const wxColour& other, double weight)
{
    auto mix = [weight](int a, int b) { return Clamp(a + (b - a) * weight); };
    return wxColour(mix(base.Red(), other.Red()), mix(base.Green(), other.Green()), mix(base.Blue(), other.Blue()));
}

wxColour CZortVisualManager::Scale(const wxColour& colour, int percent)
{
    auto scale = [percent](int c) { return Clamp(c * percent / 100.0); };
    return wxColour(scale(colour.Red()), scale(colour.Green()), scale(colour.Blue()));
}

void CZortVisualManager::OnUpdateSystemColors(int bitsPerPixel, bool plainColorMode)
{
    // A desktop theme always counts as a standard scheme here: the fixed colours replace it.
    OnUpdateButtonColors(bitsPerPixel, true, plainColorMode);
    if (bitsPerPixel > 8 && !plainColorMode) {
        const wxColour base(92, 92, 92);
        // Red is 92 + (224 - 92) * 0.75 = 191; the whole colour comes to (191, 190, 193).
        m_barFace = Mix(base, wxColour(224, 223, 227), 0.75);
        m_barLight = Mix(base, wxColour(241, 239, 226), 0.99);
        // The weight above 1 overshoots on purpose of the formula: 92 + 148 * 1.03 rounds to 244,
        // lighter than the 240 given.
        m_barLightest = Mix(base, wxColour(240, 240, 240), 1.03);
    } else {
        m_barFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_barLight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
        m_barLightest = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    }
}

void CZortVisualManager::OnUpdateButtonColors(int bitsPerPixel, bool themed, bool plainColorMode)
{
    if (bitsPerPixel > 8 && themed && !plainColorMode) {
        m_buttonFace = wxColour(168, 190, 216);
        m_buttonShadow = Scale(m_buttonFace, 70);
        // Gives (218, 247, 255): blue would be 280.8 and is held at the limit.
        m_buttonHighlight = Scale(m_buttonFace, 130);
        m_buttonDarkShadow = Scale(m_buttonFace, 50);
        m_buttonLight = Scale(m_buttonFace, 110);
    } else {
        m_buttonFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_buttonShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        m_buttonHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        m_buttonDarkShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
        m_buttonLight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    }
}

// Measures the whole window, not its client area, so dc needs the same origin and extent for all
// four edges to show. The transparent brush keeps what is already painted inside. Pen and brush
// stay selected in dc afterwards.
void CZortVisualManager::DrawFlatBorder(wxDC& dc, wxWindow* window) const
{
    const wxSize size = window->GetSize();
    dc.SetPen(wxPen(GetTabEdgeColor(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
}
