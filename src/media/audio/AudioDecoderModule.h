#pragma once
#include "media/audio/AudioFileInfo.h"

#include <cstddef>
#include <memory>
#include <string>

// One music file opened for decoding. Every module hands out interleaved 16-bit little-endian
// PCM, one or two channels at the file's own sample rate, whatever the file stores.
class AudioDecoderModule {
public:
    virtual ~AudioDecoderModule() = default;

    // 1 when the file can be decoded; a file still open is closed first.
    virtual int Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual void GetInfo(AudioFileInfo* info) = 0;
    // Reads up to *byteCount bytes and stores the bytes delivered back into *byteCount. Returns
    // 1 while data came, 0 at the end of the data or on a read failure (the bytes delivered
    // before the end are still counted).
    virtual int ReadBlock(void* buffer, std::size_t* byteCount) = 0;
    // Position in whole seconds.
    virtual int GetPosition() = 0;
};

std::unique_ptr<AudioDecoderModule> InitMp3DecoderModule();
std::unique_ptr<AudioDecoderModule> InitWavDecoderModule();
std::unique_ptr<AudioDecoderModule> InitWmaDecoderModule();

// The lower-cased text after the last '.' of the path's last component; empty without one.
std::string AudioFileExtension(const std::string& path);
// The module for "mp3", "wav" or "wma" (compared case-insensitively), else null.
std::unique_ptr<AudioDecoderModule> InitDecoderModuleForPath(const std::string& path);

// Clears *info, then fills it from the file. Returns 0 for an unknown extension or a file that
// does not open.
int ProbeAudioFile(const char* path, AudioFileInfo* info);
// Length in whole seconds, 0 when the file cannot be probed.
int GetAudioFileDuration(const char* path);
