/*
 * Describes the table of function pointers through which the program reaches the resampling, MP3
 * decoding and MP3 encoding libraries in a module loaded at run time. One list of names drives
 * everything: it is expanded once into pointer types and once into the table's members, and the
 * module expands it again to fill the table. Because the three expansions share the list, their
 * order and types agree. The program loads the module file, looks up the entry function by its
 * name, and has to compare the version before it uses the pointers.
 */
#pragma once
#include <lame/lame.h>
#include <mad.h>
#include <soxr.h>

// The audio libraries' functions the program calls, each as X(name).
#define VI_AUDIO_FUNCTIONS(X)                                                                                          \
    X(soxr_create)                                                                                                     \
    X(soxr_process)                                                                                                    \
    X(soxr_delete)                                                                                                     \
    X(soxr_io_spec)                                                                                                    \
    X(soxr_quality_spec)                                                                                               \
    X(soxr_runtime_spec)                                                                                               \
    X(mad_stream_init)                                                                                                 \
    X(mad_stream_finish)                                                                                               \
    X(mad_stream_buffer)                                                                                               \
    X(mad_frame_init)                                                                                                  \
    X(mad_frame_finish)                                                                                                \
    X(mad_frame_decode)                                                                                                \
    X(mad_synth_init)                                                                                                  \
    X(mad_synth_frame)                                                                                                 \
    X(mad_bit_read)                                                                                                    \
    X(mad_timer_add)                                                                                                   \
    X(mad_timer_set)                                                                                                   \
    X(mad_timer_multiply)                                                                                              \
    X(mad_timer_compare)                                                                                               \
    X(mad_timer_count)                                                                                                 \
    X(lame_init)                                                                                                       \
    X(lame_close)                                                                                                      \
    X(lame_init_params)                                                                                                \
    X(lame_set_in_samplerate)                                                                                          \
    X(lame_set_out_samplerate)                                                                                         \
    X(lame_set_num_channels)                                                                                           \
    X(lame_set_mode)                                                                                                   \
    X(lame_set_VBR)                                                                                                    \
    X(lame_set_brate)                                                                                                  \
    X(lame_set_bWriteVbrTag)                                                                                           \
    X(lame_set_error_protection)                                                                                       \
    X(lame_set_copyright)                                                                                              \
    X(lame_set_original)                                                                                               \
    X(lame_set_extension)                                                                                              \
    X(lame_get_brate)                                                                                                  \
    X(lame_get_framesize)                                                                                              \
    X(lame_encode_buffer)                                                                                              \
    X(lame_encode_buffer_interleaved)                                                                                  \
    X(lame_encode_flush)

// The types of the table's entries, named after the functions.
namespace audio_function {
// The type is taken from the library's own declaration, so a change of signature in a library
// header carries over to the table without an edit here. For lame_init, for example, this gives
// the alias audio_function::lame_init, a pointer to the library's function of that name. The
// enclosing namespace keeps the aliases apart from the global functions they are named after.
#define VI_AUDIO_FUNCTION_TYPE(name) using name = decltype(&::name);
VI_AUDIO_FUNCTIONS(VI_AUDIO_FUNCTION_TYPE)
#undef VI_AUDIO_FUNCTION_TYPE
} // namespace audio_function

// libsoxr, libmad and LAME, from a module loaded at run time. The module exports one C function,
// named by kAudioModuleEntry, that returns this table; both are built together, so the version
// only catches a stale module file. The functions are the libraries' own, with their rules.
struct AudioModuleApi {
    // Stands first, so its place in the table stays the same whatever the list of functions holds,
    // and it can be read before the pointers are relied on.
    int version;
// Each member bears the function's own name, so a call through the table reads like a direct call,
// as in api->lame_init(). The members follow the order of the list, and the module fills them by
// position, not by name.
#define VI_AUDIO_FUNCTION_MEMBER(name) audio_function::name name;
    VI_AUDIO_FUNCTIONS(VI_AUDIO_FUNCTION_MEMBER)
#undef VI_AUDIO_FUNCTION_MEMBER
};

// Adding, removing or reordering names in the list moves the pointers in the table. Raise this
// number with such a change, since a module built from the older list would otherwise pass the
// version check with its pointers in other places.
inline constexpr int kAudioModuleApiVersion = 1;
// Has to match the spelling of the exported function in AudioModule.cpp. The name is a plain
// string looked up at run time, so the compiler does not notice a difference; extern "C" there
// keeps the symbol free of C++ name mangling.
inline constexpr const char* kAudioModuleEntry = "vi_audio_module_api";
// The module's file name; it lies beside the program.
inline constexpr const char* kAudioModuleFile = "libaudio_module.so";
