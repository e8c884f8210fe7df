/*
 * Chooses a decoder module by file extension and uses it to probe a file's format and length. Only
 * the name decides, so a wrongly named file gets the wrong module and depends on that module's
 * Open to refuse it.
 */
#include "media/audio/AudioDecoderModule.h"

#include "media/audio/Mp3DecoderModule.h"
#include "media/audio/WavDecoderModule.h"
#include "media/audio/WmaDecoderModule.h"

#include <cctype>

std::unique_ptr<AudioDecoderModule> InitMp3DecoderModule()
{
    return std::make_unique<Mp3DecoderModule>();
}
std::unique_ptr<AudioDecoderModule> InitWavDecoderModule()
{
    return std::make_unique<WavDecoderModule>();
}
std::unique_ptr<AudioDecoderModule> InitWmaDecoderModule()
{
    return std::make_unique<WmaDecoderModule>();
}

std::string AudioFileExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot in a folder name does not count: "/a.b/song" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::unique_ptr<AudioDecoderModule> InitDecoderModuleForPath(const std::string& path)
{
    const std::string extension = AudioFileExtension(path);
    if (extension == "mp3")
        return InitMp3DecoderModule();
    if (extension == "wav")
        return InitWavDecoderModule();
    if (extension == "wma")
        return InitWmaDecoderModule();
    return nullptr;
}

int ProbeAudioFile(const char* path, AudioFileInfo* info)
{
    if (info)
        *info = AudioFileInfo{};
    // Tested before path is turned into a std::string, which must not be built from null.
    if (!path || !info)
        return 0;
    std::unique_ptr<AudioDecoderModule> module = InitDecoderModuleForPath(path);
    if (!module || !module->Open(path))
        return 0;
    module->GetInfo(info);
    module->Close();
    return 1;
}

int GetAudioFileDuration(const char* path)
{
    AudioFileInfo info;
    return ProbeAudioFile(path, &info) ? info.length : 0;
}
