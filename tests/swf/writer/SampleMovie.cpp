/*
 * Builds the movie that the tests publish and play, along with the media and file helpers it
 * needs. Fixtures come from a script run on first use. The photo and sound are read from that
 * folder, wrapped in clips and placed on the root timeline, and the whole is saved to a byte
 * buffer. Helpers report failure by throwing, while BuildSampleMovie catches and hands back an
 * empty vector with the reason in error. Frame order matters throughout, because whatever is added
 * belongs to the frame that the next NextFrame closes.
 */
#include "SampleMovie.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "support/TestPaths.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFPrebuiltClip.h"
#include "swf/writer/SWFSoundStream.h"

std::string SwfFixtureFolder()
{
    // The static is set up on the first call only. If the script fails, the throw leaves it unset,
    // so a later call runs the script again. Callers append names such as photo.jpg directly, so
    // the path must end in a slash.
    static const std::string folder = [] {
        const std::string out = MakeScratchFolder("swf_fixtures");
        const std::string command = "bash '" + SourcePath("tests/swf/writer/make_fixtures.sh") + "' '" + out + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("make_fixtures.sh failed");
        return out;
    }();
    return folder;
}

std::vector<std::uint8_t> ReadBinaryFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // check covers both.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    // An empty result can also mean the pipe did not open, and the exit status is not passed on.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    ::pclose(pipe);
    return output;
}

namespace {
SWFAction Compiled(const std::string& source)
{
    SWFAction action;
    std::string error;
    // Throwing lets the calls below stay one-liners; BuildSampleMovie turns the exception into its
    // error text.
    if (!SWFAction::Compile(source, action, error))
        throw std::runtime_error("ActionScript: " + error);
    return action;
}

std::shared_ptr<SWFBitmap> Photo()
{
    std::string error;
    auto bitmap = SWFBitmap::FromInput(SWFInput(ReadBinaryFile(SwfFixtureFolder() + "photo.jpg")), error);
    if (!bitmap)
        throw std::runtime_error(error);
    return bitmap;
}

// A clip made by the writer itself: a compressed one-frame movie with a bitmap in a sprite,
// so the host movie shows a bitmap whose ids were renumbered.
std::vector<std::uint8_t> BadgeClip()
{
    SWFMovie clip;
    clip.SetDimension(160, 120);
    clip.SetRate(25);
    clip.SetBackground(0, 0, 0);
    clip.SetCompression(9);
    // Once this clip sits inside another movie, _root is the host's root, which is where the
    // host's trace script looks for badgeSeen.
    clip.Add(Compiled("_root.badgeSeen = true;"));
    auto picture = std::make_shared<SWFMovieClip>();
    picture->Add(Photo()).MoveTo(0, 0);
    picture->NextFrame();
    clip.Add(picture).MoveTo(0, 0);
    clip.NextFrame();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!clip.SaveToBuffer(bytes, error))
        throw std::runtime_error(error);
    return bytes;
}
} // namespace

std::vector<std::uint8_t> SampleFrameClip()
{
#ifdef VI_FRAME_CLIP
    return ReadBinaryFile(VI_FRAME_CLIP);
#else
    return BadgeClip();
#endif
}

std::vector<std::uint8_t> BuildSampleMovie(const std::vector<std::uint8_t>& frameClipFile, std::string& error)
{
    try {
        SWFMovie movie;
        movie.SetDimension(320, 240);
        movie.SetBackground(0x20, 0x40, 0x60);
        movie.SetRate(25);

        auto frameClip = SWFPrebuiltClip::FromInput(SWFInput(frameClipFile), error);
        if (!frameClip)
            return {};
        SWFDisplayItem frame = movie.Add(frameClip);
        frame.MoveTo(0, 0);
        frame.SetDepth(5010);
        movie.NextFrame();
        movie.NextFrame();

        // stop() holds the root on its third frame. Without it the five-frame movie would loop and
        // run these actions again.
        movie.Add(Compiled("stop();\r\n_global.showboolean=0;\r\n_global.havemusic=1;\r\n"));
        // The bytes C3 A9 are UTF-8 for an accented e, and each escaped quote reaches ActionScript
        // as a backslash and a quote. The traced title is therefore Café "Nord" with its quotes.
        movie.Add(Compiled("_global.album_title=\"Caf\xC3\xA9 \\\"Nord\\\"\";\r\n"));
        auto control = std::make_shared<SWFMovieClip>();
        control->Add(Compiled("_parent.controlSeen = true;"));
        control->NextFrame();
        SWFDisplayItem controlItem = movie.Add(control);
        controlItem.MoveTo(0, 0);
        controlItem.SetDepth(220);
        controlItem.SetName("ctrl_mc");

        auto decoration = std::make_shared<SWFMovieClip>();
        SWFDisplayItem inner = decoration->Add(Photo());
        decoration->NextFrame();
        // These changes come after the clip's last NextFrame, so the writer puts them into that
        // frame. The half alpha belongs to the inner picture, which is why decoration_mc itself
        // still reports an _alpha of 100.
        inner.MoveTo(0, 0);
        inner.MultColor(1.0, 1.0, 1.0, 0.5);
        SWFDisplayItem decorationItem = movie.Add(decoration);
        decorationItem.SetName("decoration_mc");
        decorationItem.Move(0, 0);
        decorationItem.SetDepth(5090);

        auto stream = SWFSoundStream::FromInput(SWFInput(ReadBinaryFile(SwfFixtureFolder() + "tone44.mp3")), error);
        if (!stream)
            return {};
        movie.SetSoundStream(stream);
        auto music = std::make_shared<SWFMovieClip>();
        music->SetSoundStream(stream, 25);
        // 75 frames are three seconds at 25 frames a second, and the script reports them as
        // _totalframes.
        for (int i = 0; i < 25 * 3; ++i)
            music->NextFrame();
        movie.Add(music).SetName("music_mc");

        auto badge = SWFPrebuiltClip::FromInput(SWFInput(BadgeClip()), error);
        if (!badge)
            return {};
        SWFDisplayItem badgeItem = movie.Add(badge);
        badgeItem.SetName("badge_mc");
        badgeItem.MoveTo(200, 160);

        auto photo = std::make_shared<SWFMovieClip>();
        photo->Add(Photo()).MoveTo(0, 0);
        photo->NextFrame();
        SWFDisplayItem photoItem = movie.Add(photo);
        photoItem.SetName("mc_0");
        photoItem.MoveTo(40, 30);
        // ActionScript depths of timeline objects are shifted down by 16384, so depth 220 reads as
        // -16164 and the addition restores 220.
        movie.Add(Compiled(R"(
var ticks = 0;
_root.onEnterFrame = function () {
    // Repeated each second: the player may start listening only after the first frames.
    ticks++;
    if (ticks % 25 == 0) {
        trace("mc_0 " + typeof(_root.mc_0) + " " + _root.mc_0._x + "," + _root.mc_0._y + " " + _root.mc_0._width);
        trace("music_mc " + typeof(_root.music_mc) + " " + _root.music_mc._totalframes);
        trace("ctrl_mc " + (_root.ctrl_mc.getDepth() + 16384) + " " + _root.controlSeen);
        trace("decoration_mc " + (_root.decoration_mc.getDepth() + 16384) + " " + _root.decoration_mc._alpha);
        trace("frame clip " + _root.frameClipSeen);
        trace("badge " + _root.badgeSeen + " " + _root.badge_mc._width);
        trace("title " + _global.album_title);
        trace("done");
    }
};
)"));
        // Closes the third frame, which holds everything added since the frame clip.
        movie.NextFrame();
        movie.NextFrame();
        movie.NextFrame();

        std::vector<std::uint8_t> bytes;
        if (!movie.SaveToBuffer(bytes, error))
            return {};
        return bytes;
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}
