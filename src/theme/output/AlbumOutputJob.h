#pragma once
#include <string>

class CAppData;
class CThemeTemplateManager;
class Event;
class JobReporter;
class MessageTarget;

// The options of one album output run, copied into the builder when the run starts.
struct CAlbumOutputJob {
    int publish = 0; // building the real output
    int preview = 0; // building preview data
    int images = 1;  // write the photo and thumbnail JPEGs (in preview mode also the soundtrack)
    int music = 1;   // re-encode the soundtrack in preview mode
    // In preview mode, the photos rendered before the run ends; the owner renders the rest while
    // the movie plays (CAlbumOutputBuilder::TakeRemainingImages). 0 renders every photo.
    int playFirst = 0;
    CAppData* appData = nullptr;
    CThemeTemplateManager* manager = nullptr;
    std::string outputFolder;
    MessageTarget* notify = nullptr; // progress messages; none when null
    Event* stopEvent = nullptr;      // set means "stop"
    Event* doneEvent = nullptr;      // set by the worker when it ends
    JobReporter* reporter = nullptr; // told why a run failed; none when null
};
