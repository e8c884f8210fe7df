/*
 * Runs the album output builder for a template theme inside the publish run dialog. StartWork puts
 * the album's file names into the shared template root, fills a job and starts the builder, which
 * gets the dialog's message target, log and job events. The template's own names are saved before
 * that and put back by the destructor, once the builder has been joined. A message asking for the
 * upload archive is answered here, and other messages go on to the base dialog.
 */
#include "publish/ui/DlgPublishRunAdvanced.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/PumpingWait.h"
#include "platform/wx/WxMessageTarget.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateManager.h"
#include "ui/shell/ShellLinks.h"

CDlgPublishRunAdvanced::CDlgPublishRunAdvanced(wxWindow* parent, std::uintptr_t recorder)
    : CDlgPublishRun(parent, nullptr, recorder), CJobEventSet(1)
{
    // The base dialog's cancel pointer and the job's stopEvent are the same event, so signalling
    // it reaches the builder.
    m_cancel = &GetStopEvent();
    SetPump([] { WaitWhilePumping([] { return false; }, 1, 1); });
}

CDlgPublishRunAdvanced::~CDlgPublishRunAdvanced()
{
    WaitOnDestroy();
    // Joined before the names go back, because the job holds the manager whose root still carries
    // the album's names.
    m_builder.Join();
    RestoreTemplateNames();
}

void CDlgPublishRunAdvanced::RestoreTemplateNames()
{
    // Without this test a dialog that never started work would overwrite the template's names with
    // empty strings.
    if (!m_namesSet)
        return;
    CThemeTemplateItem_Root& root = GetThemeTemplateManager()->GetRoot();
    root.SetXmlConfigFile(m_templateXmlConfigFile);
    root.SetOutputSwfName(m_templateSwfName);
    root.SetOutputHtmlName(m_templateHtmlName);
    m_namesSet = false;
}

bool CDlgPublishRunAdvanced::StartWork()
{
    CAppData* data = GetAppData();
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CThemeTemplateItem_Root& root = manager->GetRoot();
    // Saved on the first start only. On a second start the root already holds the album's names,
    // and saving those would lose the template's.
    if (!m_namesSet) {
        m_templateXmlConfigFile = root.GetXmlConfigFile();
        m_templateSwfName = root.GetOutputSwfName();
        m_templateHtmlName = root.GetOutputHtmlName();
        m_namesSet = true;
    }
    root.SetXmlConfigFile(data->GetXmlName());
    root.SetOutputSwfName(data->GetSwfName());
    root.SetOutputHtmlName(data->GetHtmlName());

    // The builder makes the folder and says so when it cannot.
    const std::string folder = data->GetAlbumOutputFolder();
    CAlbumOutputJob job;
    job.publish = 1;
    job.preview = 0;
    job.images = 1;
    job.music = 1;
    job.outputFolder = folder;
    job.appData = data;
    job.manager = manager;
    job.notify = m_target.get();
    job.stopEvent = &GetStopEvent();
    job.doneEvent = &GetJobEvent(0);
    job.reporter = &m_log;
    m_log.Clear();
    // Reset before Start, so that a stop or done signal left from an earlier run does not count
    // for this one.
    GetStopEvent().Reset();
    ResetJobEvents();
    PageTemplateSettings settings;
    settings.temp_folder = data->GetTempFolder();
    // The pages' credit links to the program's site.
    settings.creator_site = GetProductWebsiteUrl();
    settings.sponsor_site = GetProductWebsiteUrl();
    m_builder.SetPageSettings(settings);
    if (m_builder.Start(job))
        return true;
    GetUIServices().MessageBox(TranslateWord("The album could not be built: no template theme is loaded or the output "
                                             "folder is missing."),
                               TranslateWord("Publish"), UIServices::OK | UIServices::ICONERROR);
    return false;
}

void CDlgPublishRunAdvanced::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_MAKE_UPLOAD_ZIP) {
        // No separator is added here, so the path relies on the temp folder ending in one.
        const std::string archive = GetAppData()->GetTempFolder() + "upload.zip";
        if (!m_builder.PackOutputToZip(archive))
            GetUIServices().MessageBox(FormatTranslatedText("Cannot pack the album into \"%s\".", archive.c_str()),
                                       TranslateWord("Publish"), UIServices::OK | UIServices::ICONERROR);
        return;
    }
    CDlgPublishRun::OnViMessage(event);
}

void CDlgPublishRunAdvanced::OnClose()
{
    // The template's names are not restored here; that waits for the destructor.
    WaitOnOK();
    CDlgPublishRun::OnClose();
}
