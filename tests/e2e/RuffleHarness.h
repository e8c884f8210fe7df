#pragma once

#include <string>
#include <utility>
#include <vector>

// Plays a SWF file in Ruffle under headless Chromium (through ruffle_run.mjs) and collects
// what the movie did. The movie's folder is served on 127.0.0.1 for the run. One browser serves
// the whole test binary; runs from several threads may overlap.
struct RuffleRunOptions {
    int timeoutSeconds = 30;    // playing time after the movie has loaded, at the most
    std::string untilTrace;     // end as soon as this line is traced (empty: play to the bound)
    std::string screenshotPath; // PNG of the player at the end of the run (empty: none)
    // The viewer's part, one step a line ("wait <trace>", "click <x> <y>", "key <name>",
    // "shot <png>"; see README.md); the run ends when the last step is done.
    std::vector<std::string> steps;
    // The player shown at this fraction of the stage's size, the movie scaled to fit (0 < scale
    // <= 1), for tests that only compare pictures scaled down: fewer pixels to draw.
    double scale = 1.0;
};

struct RuffleRunResult {
    bool harnessOk = false; // the browser started and the page ran
    std::string status;     // "ok" (end marker or fscommand quit), "timeout", "failed ..."
    std::vector<std::string> traces;
    std::vector<std::pair<std::string, std::string>> fscommands;
    std::vector<std::string> errors; // console errors, page errors, Ruffle load failures
    std::string screenshot;          // path written, when one was asked for
    std::vector<std::string> shots;  // paths the "shot" steps wrote, in order
    std::string output;              // the harness's whole report, for failure messages
};

RuffleRunResult RunInRuffle(const std::string& swfPath, const RuffleRunOptions& options = {});
