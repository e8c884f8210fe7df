# Parsers of music files from outside: WAV headers and MPEG audio streams.
vi_add_fuzzer(NAME fuzz_wav_header SOURCES ${CMAKE_CURRENT_LIST_DIR}/wav_header_fuzzer.cpp LIBS media)
vi_add_fuzzer(NAME fuzz_mp3_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/mp3_stream_fuzzer.cpp LIBS media)
