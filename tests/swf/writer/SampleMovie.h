#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Media made by make_fixtures.sh, once per test process.
std::string SwfFixtureFolder();
std::vector<std::uint8_t> ReadBinaryFile(const std::string& path);
void WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Runs a command and returns what it printed on standard output.
std::string RunCommand(const std::string& command);

// A movie laid out like the basic publish: a prebuilt frame clip at depth 5010, two frames,
// then actions, a control clip "ctrl_mc" at depth 220, a faded "decoration_mc" at 5090, the
// soundtrack in "music_mc", a second prebuilt clip "badge_mc" holding a JPEG at (200, 160) and
// a photo clip "mc_0" holding a JPEG, then two empty frames.
// Each second after the actions run, the root traces what it finds and then "done".
std::vector<std::uint8_t> BuildSampleMovie(const std::vector<std::uint8_t>& frameClip, std::string& error);

// The frame clip: the clip tool's build of clips/frame.as when the build made it, else the
// writer-made clip that "badge_mc" also uses.
std::vector<std::uint8_t> SampleFrameClip();
