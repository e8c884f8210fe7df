/*
 * Puts together a small test movie from numbered clip files, JPEG photos and generated
 * ActionScript, and saves it. The helpers load one piece each and hand back null or false with an
 * error text, which the assembler passes on by stopping at once. Order is the substance here:
 * whatever is added lands in the current frame, and NextFrame closes that frame, so moving a call
 * across a NextFrame changes when the player sees the item.
 */
#include "BasicMovieAssembler.h"

#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFInput.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFPrebuiltClip.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

std::shared_ptr<SWFPrebuiltClip> LoadClip(const std::string& folder, int number, std::string& error)
{
    SWFInput input;
    const std::string path = folder + std::to_string(number) + ".swf";
    if (!SWFInput::FromFile(path, input, error))
        return nullptr;
    auto clip = SWFPrebuiltClip::FromInput(input, error);
    // Puts the path in front, since the parser was given the contents and not the file name.
    if (!clip)
        error = path + ": " + error;
    return clip;
}

// Wraps one picture in a movie clip of a single frame, so that it can be placed under an instance
// name. Returns null with the error set when the file or the picture cannot be read.
std::shared_ptr<SWFMovieClip> BitmapClip(const std::string& path, std::string& error)
{
    SWFInput input;
    if (!SWFInput::FromFile(path, input, error))
        return nullptr;
    auto bitmap = SWFBitmap::FromInput(input, error);
    if (!bitmap)
        return nullptr;
    auto clip = std::make_shared<SWFMovieClip>();
    clip->Add(bitmap).MoveTo(0, 0);
    clip->NextFrame();
    return clip;
}

bool AddAction(SWFTimeline& timeline, const std::string& text, std::string& error)
{
    SWFAction action;
    if (!SWFAction::Compile(text, action, error))
        return false;
    timeline.Add(action);
    return true;
}

// One "name_n = "text";" line; the text is already escaped for ActionScript.
std::string TextLine(const std::string& name, int n, const std::string& value)
{
    // For example, "_global.title", 0 and Green hills give _global.title_0 = "Green hills"; and a
    // line end. The value goes in unchanged, so a bare quote in it would end the string early.
    return name + "_" + std::to_string(n) + " = \"" + value + "\";\r\n";
}

// Polls the harness's ready file, then lets the root go on to the player's frame.
const char* kGate = "stop();\n"
                    "var gatePolls = 0;\n"
                    "_root.createEmptyMovieClip('harness_gate', 16000);\n"
                    "_root.harness_gate.onEnterFrame = function () {\n"
                    "    if (_root.harness_ready == 1) { delete this.onEnterFrame; _root.play(); return; }\n"
                    "    if (gatePolls++ % 5 == 0) loadVariables('__harness_ready.txt', _root);\n"
                    "};\n";

} // namespace

bool AssembleBasicTestMovie(const BasicTestMovie& wanted, const std::string& path, std::string& error)
{
    SWFMovie movie(6);
    movie.SetDimension(wanted.width, wanted.height);
    movie.SetBackground(255, 255, 255);
    movie.SetRate(wanted.rate);

    auto loading = LoadClip(wanted.clipsFolder, 165, error);
    // Each load depends on the one before, so error keeps the text of the first failure and one
    // check of theme covers all three.
    auto keys = loading ? LoadClip(wanted.clipsFolder, 239, error) : nullptr;
    auto theme = keys ? LoadClip(wanted.clipsFolder, wanted.frameClip, error) : nullptr;
    if (!theme)
        return false;
    // The gate goes into frame 1 because its stop() must hold the root there. It asks for the
    // ready file on every fifth frame, and once harness_ready is 1 it removes its own handler and
    // plays on.
    if (wanted.waitForHarness && !AddAction(movie, kGate, error))
        return false;
    SWFDisplayItem item = movie.Add(loading);
    item.MoveTo(0, 0);
    item.SetDepth(5010);
    movie.Add(keys).MoveTo(0, 0);
    // Closes frame 1 and then an empty frame 2, so what follows is in frame 3.
    movie.NextFrame();
    movie.NextFrame();

    const int count = static_cast<int>(wanted.photos.size());
    char text[1024];
    // The flags are bools, which are passed as int and print as 0 or 1.
    std::snprintf(
        text, sizeof text,
        "stop();\r\n_global.showboolean=0;\r\n_global.havemusic=%d;\r\n\t\t\t\t\t\t\t\t_global.autoplay=%d;\r\n"
        "\t\t\t\t\t\t\t\t_global.autorepeat=%d;\r\n\t\t\t\t\t\t\t\t_global.showbutton=%d;\r\n"
        "\t\t\t\t\t\t\t\t_global.enableurl=%d;\r\n\t\t\t\t\t\t\t\t_global.continueplay=%d;\r\n",
        0, wanted.autoplay, wanted.autorepeat, wanted.showButton, wanted.enableUrl, wanted.continuePlay);
    if (!AddAction(movie, text, error))
        return false;
    std::snprintf(text, sizeof text,
                  "_global.total_images=%d;\r\n_global.flash_width=%d;\r\n_global.flash_height=%d;\r\n"
                  "_global.thumnail_width=%d;\r\n_global.thumnail_height=%d;\r\n_global.frame_rate=%d;\r\n"
                  "_global.show_title=%d;\r\n_global.album_title=\"",
                  count, wanted.width, wanted.height, wanted.thumbWidth, wanted.thumbHeight, wanted.rate, wanted.showTitle);
    // The title is joined on outside the fixed buffer, so a long one cannot be cut off by it.
    std::string album =
        std::string(text) + wanted.albumTitle + "\";\r\n_global.url_target=" + std::to_string(wanted.urlTarget) + ";\r\n";
    if (!AddAction(movie, album, error))
        return false;
    item = movie.Add(theme);
    item.MoveTo(0, 0);
    item.SetDepth(220);
    item.SetName("ctrl_mc");

    for (int n = 0; n < count; ++n) {
        const BasicTestPhoto& p = wanted.photos[n];
        std::string lines;
        if (!p.title.empty())
            lines += TextLine("_global.title", n, p.title);
        if (!p.description.empty())
            lines += TextLine("_global.desc", n, p.description);
        if (!p.url.empty())
            lines += TextLine("_global.url", n, p.url);
        lines += "_global.trans_id_" + std::to_string(n) + " = " + std::to_string(p.transition) + ";\r\n";
        lines += "_global.trans_" + std::to_string(n) + " = " + std::to_string(p.transitionSeconds) + ";\r\n";
        lines += "_global.show_" + std::to_string(n) + " = " + std::to_string(p.showSeconds) + ";\r\n";
        // Two backslashes reach the script, which reads them as one: photo 0 gets images\0.jpg.
        lines += "_global.file_" + std::to_string(n) + " = \"images\\\\" + std::to_string(n) + ".jpg\";\r\n";
        if (!AddAction(movie, lines, error))
            return false;
    }
    if (!wanted.probe.empty() && !AddAction(movie, wanted.probe, error))
        return false;

    if (wanted.decorationClip > 0) {
        auto decoration = LoadClip(wanted.clipsFolder, wanted.decorationClip, error);
        if (!decoration)
            return false;
        // The holder carries the instance name and the depth, while the transparency is set on the
        // clip inside it.
        auto holder = std::make_shared<SWFMovieClip>();
        SWFDisplayItem inner = holder->Add(decoration);
        holder->NextFrame();
        inner.MoveTo(0, 0);
        inner.MultColor(1.0, 1.0, 1.0, wanted.decorationAlpha);
        item = movie.Add(holder);
        item.SetName("decoration_mc");
        item.Move(0, 0);
        item.SetDepth(5090);
    }

    if (wanted.thumbnails) {
        auto container = std::make_shared<SWFMovieClip>();
        for (int i = 0; i < count; ++i) {
            auto clip = BitmapClip(wanted.photos[i].thumbnail, error);
            if (!clip)
                return false;
            SWFDisplayItem thumb = container->Add(clip);
            // Strip names and depths count from 1, while the mc_ names and the variables count
            // from 0.
            thumb.SetName("thumbnail_" + std::to_string(i + 1));
            thumb.SetDepth(static_cast<std::uint16_t>(i + 1));
            thumb.MoveTo(0, 0);
        }
        container->NextFrame();
        item = movie.Add(container);
        // Starts at the right edge of the stage, so the strip is out of view until something moves
        // it.
        item.MoveTo(wanted.width, 0);
        item.SetName("thumbnail");
    }

    // The first photo still belongs to frame 3, with the variables. Three photos fill frames 3 to
    // 5, and the two calls after the loop bring the movie to seven frames.
    for (int n = 0; n < count; ++n) {
        auto clip = BitmapClip(wanted.photos[n].jpeg, error);
        if (!clip)
            return false;
        item = movie.Add(clip);
        item.SetName("mc_" + std::to_string(n));
        // Parked with its corner at the stage's bottom right, outside the picture.
        item.MoveTo(wanted.width, wanted.height);
        movie.NextFrame();
    }
    movie.NextFrame();
    movie.NextFrame();
    return movie.Save(path, error);
}
