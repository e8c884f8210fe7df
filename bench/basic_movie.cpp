// Publishes a basic-theme movie the way "Publish Now!" does, for timing against a reference
// pipeline:
//   bench_basic_movie OUTPUT_FOLDER MUSIC PHOTO...
// Movie and photos 800x600, thumbnails 120x90 (a theme with a strip), JPEG quality 85, music
// at 44100 Hz stereo, 112 kbit/s, all of it. The clips come from the data folder named by
// VUVEDIZARAZIDE_DATA; the settings live under the XDG folders of the environment.
#include "app/core/AppData.h"
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicPublishThread.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER MUSIC PHOTO...\n", argv[0]);
        return 2;
    }
    CAppData* app = GetAppData();
    app->NewProject();
    app->SetThemeMode(0);
    for (int i = 3; i < argc; ++i)
        app->AddPhoto(app->CreatePhotoNode(argv[i]));
    app->SetMusicList({argv[2]});
    app->SetTruncateMusic(0);
    app->SetMovieSize(800, 600);
    app->SetPhotoSize(800, 600);
    app->SetThemeId(21); // "Thumbnail at bottom": the thumbnail strip is built too
    app->SetThemeThumbnails(1);
    app->SetJpegQuality(85);
    app->SetSampleRate(44100);
    app->SetStereo(1);
    app->SetBitrate(112);
    app->SetOutputFolder(argv[1]);
    app->SetSwfName("bench.swf");
    app->SetHtmlName("bench.html");

    Event cancel;
    RecordingMessageTarget messages;
    app->SetCancelEvent(&cancel);
    app->SetProgressTarget(&messages);
    std::string error;
    std::unique_ptr<CBasicMovie> movie = SetUpBasicMovie(*app, error);
    if (!movie) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    JobLog log;
    CBasicPublishThread thread;
    thread.Start(app, std::move(movie), &log);
    thread.Join();
    const bool finished = thread.GetOutcome() == JobOutcome::kDone && !messages.MessagesOf(WM_PUBLISH_DONE).empty();
    if (!finished)
        std::fprintf(stderr, "the build stopped: %s\n", log.GetErrorText().c_str());
    return finished ? 0 : 1;
}
