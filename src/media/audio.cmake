# The audio engine: decoders, the music job and the players.
add_library(media STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AudioDecoderModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundMusicJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mp3DecoderModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mp3EncodeTask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicListDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicPreviewPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcmStreamPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaybackEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackResampler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WavDecoderModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveOutDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveOutRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WmaDecoderModule.cpp
)
target_include_directories(media PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(media PUBLIC platform
  PkgConfig::SDL2
  PkgConfig::SAMPLERATE
  PRIVATE PkgConfig::MAD PkgConfig::LIBAV Lame::Lame)
