#include "ui/shell/PanelPhotoInfo.h"

#include "ui/shell/LangWindow.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/UIRegistry.h"

#include "app/core/AppData.h"

#include <wx/dcbuffer.h>
#include <wx/weakref.h>

CPanelPhotoInfo::CPanelPhotoInfo(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    // The pane is hidden at first: its page is made when the pane shows or the page is looked for.
    SetUIWindowMaker("CDialogPhotoProperties", [panel = wxWeakRef<CPanelPhotoInfo>(this)] {
        if (panel)
            panel->MakePage();
    });
    Bind(wxEVT_SIZE, &CPanelPhotoInfo::OnSize, this);
    Bind(wxEVT_PAINT, &CPanelPhotoInfo::OnPaint, this);
}

void CPanelPhotoInfo::MakePage()
{
    if (m_pageMade)
        return;
    m_pageMade = true;
    SetUIWindowMaker("CDialogPhotoProperties", nullptr);
    // Making a page is no change to the project.
    CAppData* data = GetAppData();
    const int modified = data->IsModified();
    m_page = CreatePage("CDialogPhotoProperties", this);
    data->SetModified(modified);
    if (m_page) {
        CentrePage();
        m_page->Show();
        RegisterUIWindow("CDialogPhotoProperties", m_page);
    }
}

wxWindow* CPanelPhotoInfo::GetPage()
{
    MakePage();
    return m_page;
}

void CPanelPhotoInfo::CentrePage()
{
    if (!m_page)
        return;
    const wxSize area = GetClientSize();
    const wxSize page = m_page->GetSize();
    m_page->Move((area.x - page.x) / 2, (area.y - page.y) / 2);
}

void CPanelPhotoInfo::OnSize(wxSizeEvent& event)
{
    event.Skip();
    CentrePage();
    Refresh(false);
}

void CPanelPhotoInfo::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_skinLoaded) {
        // The pane is hidden at first: its skin is read when it first paints.
        m_skinLoaded = true;
        m_skin = LoadLangSkin(347);
    }
    const wxSize size = GetClientSize();
    DrawSkinNineParts(dc, m_skin, size.x, size.y, 400, 200, false);
}
