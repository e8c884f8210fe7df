// Builds a template album the way publishing does, for timing against a reference pipeline:
//   bench_imaging_album OUTPUT_FOLDER MUSIC PHOTO...
// The template comes from the data folder named by VUVEDIZARAZIDE_DATA (class list and first
// preset); the settings live under the XDG folders of the environment.
#include <cstdio>
#include <string>

#include "app/core/AppData.h"
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/model/ThemeTemplateManager.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER MUSIC PHOTO...\n", argv[0]);
        return 2;
    }
    CAppData* app = GetAppData();
    app->NewProject();
    for (int i = 3; i < argc; ++i)
        app->AddPhoto(app->CreatePhotoNode(argv[i]));
    app->SetMusicList({argv[2]});

    CThemeTemplateManager manager;
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    if (manager.LoadCurrentTemplate() != 1) {
        std::fprintf(stderr, "no template\n");
        return 1;
    }

    Event stop, done;
    RecordingMessageTarget messages;
    CAlbumOutputJob job;
    job.publish = 1;
    job.appData = app;
    job.manager = &manager;
    job.outputFolder = argv[1];
    job.notify = &messages;
    job.stopEvent = &stop;
    job.doneEvent = &done;
    CAlbumOutputBuilder builder;
    if (!builder.Start(job))
        return 1;
    done.Wait();
    builder.Join();
    const bool finished = !messages.MessagesOf(WM_PUBLISH_DONE).empty();
    if (!finished)
        std::fprintf(stderr, "the build stopped\n");
    return finished ? 0 : 1;
}
