#pragma once
#include <string>

class Event;
struct PlaybackEngine;

// Plays one music file at a time on the sound card from a thread of its own, driven by posted
// commands. The end-of-track event is set when the decoder has delivered its last data (the
// played-out event is reset then); the played-out event once the card has played all of it.
PlaybackEngine* CreatePlaybackEngine(Event* endOfTrack, Event* playedOut);
void PlaybackEngineOpen(PlaybackEngine* engine, const std::string& fileName);
void PlaybackEnginePlay(PlaybackEngine* engine);
void PlaybackEngineStop(PlaybackEngine* engine);
void PlaybackEngineSetVolume(PlaybackEngine* engine, int percent);
void PlaybackEngineSetEndEvent(PlaybackEngine* engine, Event* endOfTrack);
// True once the sound card could not be opened for a file: nothing will be played.
bool PlaybackEngineOutputFailed(PlaybackEngine* engine);
// Stops playback, ends the thread, waits for it and frees the engine.
void DestroyPlaybackEngine(PlaybackEngine* engine);

// The device volume for a volume in percent, as both channels get it.
unsigned PlaybackVolumeForPercent(int percent);
