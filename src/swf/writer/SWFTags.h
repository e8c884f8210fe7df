/*
 * Names the numbers that identify records in a SWF file, so that writing and reading code share
 * one set. The values belong to the file format: changing one changes what a player takes the tag
 * to be. They are listed in ascending order, and the gaps are codes without a name here.
 */
#pragma once
#include <cstdint>

// SWF tag codes used by the writer, the prebuilt-clip reader and their tests.
namespace SWFTag {
constexpr std::uint16_t End = 0;
// Ends a frame. SWFTimeline writes it with an empty body after the frame's other tags, so their
// changes appear together.
constexpr std::uint16_t ShowFrame = 1;
constexpr std::uint16_t DefineShape = 2;
constexpr std::uint16_t PlaceObject = 4;
constexpr std::uint16_t RemoveObject = 5;
constexpr std::uint16_t DefineBits = 6;
constexpr std::uint16_t DefineButton = 7;
constexpr std::uint16_t JPEGTables = 8;
constexpr std::uint16_t SetBackgroundColor = 9;
constexpr std::uint16_t DefineFont = 10;
constexpr std::uint16_t DefineText = 11;
constexpr std::uint16_t DoAction = 12;
constexpr std::uint16_t DefineFontInfo = 13;
constexpr std::uint16_t DefineSound = 14;
constexpr std::uint16_t StartSound = 15;
constexpr std::uint16_t DefineButtonSound = 17;
constexpr std::uint16_t SoundStreamHead = 18;
constexpr std::uint16_t SoundStreamBlock = 19;
constexpr std::uint16_t DefineBitsLossless = 20;
constexpr std::uint16_t DefineBitsJPEG2 = 21;
constexpr std::uint16_t DefineShape2 = 22;
constexpr std::uint16_t DefineButtonCxform = 23;
constexpr std::uint16_t Protect = 24;
// SWFTimeline uses this one code both for new placements and for moves; the flag byte at the start
// of the body tells them apart.
constexpr std::uint16_t PlaceObject2 = 26;
// Its body is the depth alone, whereas RemoveObject also carries the character id.
constexpr std::uint16_t RemoveObject2 = 28;
constexpr std::uint16_t DefineShape3 = 32;
constexpr std::uint16_t DefineText2 = 33;
constexpr std::uint16_t DefineButton2 = 34;
constexpr std::uint16_t DefineBitsJPEG3 = 35;
constexpr std::uint16_t DefineBitsLossless2 = 36;
constexpr std::uint16_t DefineEditText = 37;
constexpr std::uint16_t DefineSprite = 39;
constexpr std::uint16_t ProductInfo = 41;
constexpr std::uint16_t FrameLabel = 43;
// Must come before the SoundStreamBlock tags it describes; SWFTimeline queues it as soon as a
// stream is attached.
constexpr std::uint16_t SoundStreamHead2 = 45;
constexpr std::uint16_t DefineMorphShape = 46;
constexpr std::uint16_t DefineFont2 = 48;
constexpr std::uint16_t ExportAssets = 56;
constexpr std::uint16_t ImportAssets = 57;
constexpr std::uint16_t EnableDebugger = 58;
constexpr std::uint16_t DoInitAction = 59;
constexpr std::uint16_t DefineVideoStream = 60;
constexpr std::uint16_t VideoFrame = 61;
constexpr std::uint16_t DefineFontInfo2 = 62;
constexpr std::uint16_t DebugID = 63;
constexpr std::uint16_t EnableDebugger2 = 64;
constexpr std::uint16_t ScriptLimits = 65;
constexpr std::uint16_t SetTabIndex = 66;
constexpr std::uint16_t FileAttributes = 69;
constexpr std::uint16_t PlaceObject3 = 70;
constexpr std::uint16_t ImportAssets2 = 71;
constexpr std::uint16_t DefineFontAlignZones = 73;
constexpr std::uint16_t CSMTextSettings = 74;
constexpr std::uint16_t DefineFont3 = 75;
constexpr std::uint16_t SymbolClass = 76;
constexpr std::uint16_t Metadata = 77;
constexpr std::uint16_t DefineScalingGrid = 78;
constexpr std::uint16_t DoABC = 82;
constexpr std::uint16_t DefineShape4 = 83;
constexpr std::uint16_t DefineSceneAndFrameLabelData = 86;
constexpr std::uint16_t DefineFontName = 88;
} // namespace SWFTag
