# Album service replies and service addresses.
vi_add_fuzzer(NAME fuzz_publish_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/publish_reply_fuzzer.cpp LIBS publish_core)
