#pragma once
#include "publish/ui/DlgPublishRun.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/output/JobEventSet.h"

// The run dialog of a template theme: the album output builder does the work, stopped through
// the job events' stop event.
class CDlgPublishRunAdvanced : public CDlgPublishRun, public CJobEventSet {
public:
    CDlgPublishRunAdvanced(wxWindow* parent, std::uintptr_t recorder);
    ~CDlgPublishRunAdvanced() override;

    CAlbumOutputBuilder& GetBuilder() { return m_builder; }

protected:
    bool StartWork() override;
    void OnViMessage(ViMessageEvent& event) override;
    void OnClose() override;

private:
    CAlbumOutputBuilder m_builder;
};
