vi_add_fuzzer(NAME fuzz_pages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pages_fuzzer.cpp LIBS theme_pages)
