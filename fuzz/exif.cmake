vi_add_fuzzer(NAME fuzz_exif SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/exif_fuzzer.cpp LIBS photos_exif)
