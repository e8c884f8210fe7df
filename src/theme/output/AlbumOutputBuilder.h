#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/JobReporter.h"
#include "platform/imaging/ImageObj.h"
#include "theme/output/AlbumImages.h"
#include "theme/output/AlbumOutputJob.h"
#include "theme/pages/PageTemplateEngine.h"

class CZipArchiveWriter;

// Renders the loaded template theme into an output folder on a worker thread: soundtrack, the
// template's movie and pages, its fixed files, the photo and thumbnail JPEGs and the flash
// parameter file. Reports through the job's notify target with the publish-run messages and
// ends with WM_PUBLISH_DONE, or WM_PUBLISH_STOPPED when it was stopped or failed. A failure is
// told to the job's reporter with the file and the reason, and sets the stop event so that the
// other workers end too; GetOutcome tells a failure from a stop. One run at a time; the
// destructor stops and joins a run still going.
class CAlbumOutputBuilder {
public:
    CAlbumOutputBuilder() = default;
    virtual ~CAlbumOutputBuilder();
    CAlbumOutputBuilder(const CAlbumOutputBuilder&) = delete;
    CAlbumOutputBuilder& operator=(const CAlbumOutputBuilder&) = delete;

    // 0 without starting when the job lacks its data, manager, output folder, stop or done
    // event; else starts the run and returns 1. The caller resets the events first.
    int Start(const CAlbumOutputJob& job);
    // Waits for the worker of the last Start to end.
    void Join();
    // Packs the prepared output folder of the last run into a ZIP archive (the main page left
    // out, movies outside "res" under their Base64 names); 0 when the archive could not be made.
    [[nodiscard]] int PackOutputToZip(const std::string& archivePath);
    std::string GetOutputFolder() const { return m_preparedFolder; }
    // How the last run ended; valid once its done event is set.
    JobOutcome GetOutcome() const { return m_outcome; }

    // The photos that a completed preview run with playFirst left to render: the plan, copies of
    // the records and the first one not rendered; false when none are left. Once only per run.
    bool TakeRemainingImages(AlbumImagePlan& plan, std::vector<_PHOTO_LIST_NODE>& photos, int& first);

    // Texts of the pages taken from settings (the temporary folder is filled in at each run).
    void SetPageSettings(const PageTemplateSettings& settings) { m_pageSettings = settings; }

private:
    void ThreadProc();
    void PrepareOutputFolder();
    // Refuses a template that names files outside the places it may read from or write to.
    bool CheckTemplatePaths();
    void RunSteps();
    void EncodeMusic();
    void WritePages();
    void CopyFixedFiles();
    void WriteImages();
    AlbumImagePlan MakeImagePlan() const;
    void WriteFlashParametersXml();
    bool IsStopRequested() const;
    [[nodiscard]] bool GeneratePage(CPageTemplateEngine& engine, const std::string& pageTemplate,
                                    const std::string& page, int mode);
    // Ends the run as failed; the message (when not empty) goes to the reporter.
    void Fail(const std::string& message);
    JobReporter& Reporter() const;
    void Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const;
    // False when a file or folder could not be added.
    [[nodiscard]] bool AddFolderToZip(CZipArchiveWriter& zip, const std::string& folder, const std::string& prefix);

    std::string m_preparedFolder;
    std::string m_pageFileName; // the main page, left out of the archive
    CAlbumOutputJob m_job;
    PageTemplateSettings m_pageSettings;
    // What the image step took from the project, and how far it rendered.
    AlbumImagePlan m_plan;
    std::vector<_PHOTO_LIST_NODE> m_photos;
    int m_rendered = 0;
    bool m_markedPending = false;
    std::thread m_thread;
    std::atomic<bool> m_failed{false};
    std::atomic<JobOutcome> m_outcome{JobOutcome::kDone};
};
