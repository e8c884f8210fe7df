# The ActionScript compiler over arbitrary text: it must never crash or hang.
vi_add_fuzzer(NAME fuzz_actionscript
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/actionscript_fuzzer.cpp
  LIBS swf_actionscript)
