vi_add_fuzzer(NAME fuzz_ini SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ini_fuzzer.cpp LIBS platform)
