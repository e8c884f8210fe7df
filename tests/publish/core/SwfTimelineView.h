#pragma once
#include "swf/writer/SwfTestReader.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// What a test reads of one timeline (a movie's or a sprite's tags): the frames, the placements
// with their depth, character and name, the DoAction bodies and the sprites defined.

struct Placement {
    int frame = 0;
    int depth = 0;
    int character = -1;
    std::string name;
};

struct TimelineView {
    int frames = 0;
    std::vector<Placement> placements;
    std::vector<std::pair<int, std::string>> actions; // frame, DoAction body
    std::map<int, int> spriteFrames;                  // sprite id -> frame count
    std::map<int, std::string> spriteBodies;          // sprite id -> DefineSprite body
    std::vector<std::pair<int, std::uint16_t>> codes; // frame, tag code
    std::vector<int> tagCodesOfFrame(int frame) const;
};

TimelineView ViewTags(const std::vector<SwfTestTag>& tags);
// The timeline inside a sprite of the view.
TimelineView ViewSprite(const TimelineView& view, int spriteId);
// The first placement with this name, or null.
const Placement* Named(const TimelineView& view, const std::string& name);
