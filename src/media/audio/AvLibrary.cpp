/*
 * Loads the four FFmpeg libraries at run time and fills one table of function pointers from them.
 * Callers go through AvLibrary::Get, which runs Load once and hands out the same result from then
 * on. The outcome is all or nothing: a caller gets either a complete table or null, so it needs
 * one null check and none per function.
 */
#include "media/audio/AvLibrary.h"
#include "platform/core/LoadedSymbol.h"

#include <dlfcn.h>

#include <string>

namespace {

// The libraries of the major versions the program was built against.
void* Open(const char* name, int major)
{
    // Builds a name such as libavcodec.so.N from the major version in the headers. The major must
    // match, since FFmpeg's struct layouts may change between majors and the program reads those
    // structs directly.
    const std::string file = std::string("lib") + name + ".so." + std::to_string(major);
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols out of the lookup for libraries loaded afterwards.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

const AvLibrary* Load()
{
    // Kept open for the rest of the run, as decoders made from them may live until the end.
    void* util = Open("avutil", LIBAVUTIL_VERSION_MAJOR);
    void* codec = Open("avcodec", LIBAVCODEC_VERSION_MAJOR);
    void* format = Open("avformat", LIBAVFORMAT_VERSION_MAJOR);
    void* resample = Open("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
    static AvLibrary av;
    // The chain stops at the first function not found and leaves the rest of the table null;
    // returning null below keeps that half-filled table from callers. The packet functions are
    // looked up in avcodec, where FFmpeg keeps them despite their av_ prefix.
    const bool found =
        FindSymbol(format, "avformat_open_input", av.avformat_open_input) &&
        FindSymbol(format, "avformat_find_stream_info", av.avformat_find_stream_info) &&
        FindSymbol(format, "avformat_close_input", av.avformat_close_input) &&
        FindSymbol(format, "av_find_best_stream", av.av_find_best_stream) &&
        FindSymbol(format, "av_read_frame", av.av_read_frame) &&
        FindSymbol(codec, "avcodec_find_decoder", av.avcodec_find_decoder) &&
        FindSymbol(codec, "avcodec_alloc_context3", av.avcodec_alloc_context3) &&
        FindSymbol(codec, "avcodec_free_context", av.avcodec_free_context) &&
        FindSymbol(codec, "avcodec_parameters_to_context", av.avcodec_parameters_to_context) &&
        FindSymbol(codec, "avcodec_open2", av.avcodec_open2) && FindSymbol(codec, "avcodec_send_packet", av.avcodec_send_packet) &&
        FindSymbol(codec, "avcodec_receive_frame", av.avcodec_receive_frame) &&
        FindSymbol(codec, "av_packet_alloc", av.av_packet_alloc) && FindSymbol(codec, "av_packet_free", av.av_packet_free) &&
        FindSymbol(codec, "av_packet_unref", av.av_packet_unref) && FindSymbol(util, "av_frame_alloc", av.av_frame_alloc) &&
        FindSymbol(util, "av_frame_free", av.av_frame_free) && FindSymbol(util, "av_frame_unref", av.av_frame_unref) &&
        FindSymbol(util, "av_channel_layout_default", av.av_channel_layout_default) &&
        FindSymbol(util, "av_rescale_q", av.av_rescale_q) && FindSymbol(resample, "swr_alloc_set_opts2", av.swr_alloc_set_opts2) &&
        FindSymbol(resample, "swr_init", av.swr_init) && FindSymbol(resample, "swr_get_out_samples", av.swr_get_out_samples) &&
        FindSymbol(resample, "swr_convert", av.swr_convert) && FindSymbol(resample, "swr_free", av.swr_free);
    return found ? &av : nullptr;
}

} // namespace

const AvLibrary* AvLibrary::Get()
{
    // A static local is initialised once, even when threads race for it. A failure is remembered
    // too: null stays null for the rest of the run.
    static const AvLibrary* library = Load();
    return library;
}
