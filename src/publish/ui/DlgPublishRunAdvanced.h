#pragma once
#include "publish/ui/DlgPublishRun.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/output/JobEventSet.h"

#include <string>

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
    // The template's own names, given back when the run ends: the output names belong to this
    // album only, and the preview must build and play the template's movie and parameter file.
    void RestoreTemplateNames();

    CAlbumOutputBuilder m_builder;
    bool m_namesSet = false;
    std::string m_templateXmlConfigFile;
    std::string m_templateSwfName;
    std::string m_templateHtmlName;
};
