#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class SWFCharacter;

// Where and how a placed character shows: what one PlaceObject2 record carries.
struct SWFPlacement {
    std::shared_ptr<const SWFCharacter> character;
    std::uint16_t depth = 0;
    double x = 0; // pixels; written in twips
    double y = 0;
    bool hasColorTransform = false;
    std::array<std::int32_t, 4> multiply{256, 256, 256, 256}; // red, green, blue, alpha in 8.8
    bool hasName = false;
    std::string name;

    bool operator==(const SWFPlacement&) const = default;
};

// Handle to a character placed on a movie's or clip's display list (one PlaceObject2).
// Changes made in the frame the item was added shape its first placement; changes in a later
// frame are written as a move in the frame that is open when they are made, or in the last
// frame when nothing follows them.
class SWFDisplayItem {
public:
    struct State {
        SWFPlacement current;
        SWFPlacement written; // as of the last closed frame
        bool placed = false;
    };

    SWFDisplayItem() = default;
    explicit SWFDisplayItem(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool IsValid() const { return m_state != nullptr; }
    void MoveTo(double x, double y);
    void Move(double dx, double dy);
    void SetDepth(std::uint16_t depth);
    void SetName(const std::string& name);
    // Colour multiply with alpha; 1.0 leaves a channel as it is.
    void MultColor(double red, double green, double blue, double alpha = 1.0);

    std::uint16_t GetDepth() const;
    const SWFPlacement& GetPlacement() const;

private:
    std::shared_ptr<State> m_state;
};
