# Template files, stored template values and project files.
vi_add_fuzzer(NAME fuzz_theme SOURCES ${CMAKE_CURRENT_LIST_DIR}/theme_fuzzer.cpp LIBS project)
