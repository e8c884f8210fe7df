# The storyboard's settings text (random transition set) and thumbnail fitting.
vi_add_fuzzer(NAME fuzz_photos SOURCES ${CMAKE_CURRENT_LIST_DIR}/photos_fuzzer.cpp LIBS photos_core)
