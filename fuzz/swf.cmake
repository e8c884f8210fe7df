# SWF input readers: prebuilt clips, the writer's JPEG and MP3 intake, the network-flag patcher.
vi_add_fuzzer(NAME fuzz_swf_prebuilt SOURCES ${CMAKE_CURRENT_LIST_DIR}/swf_prebuilt_fuzzer.cpp LIBS swf)
vi_add_fuzzer(NAME fuzz_swf_media SOURCES ${CMAKE_CURRENT_LIST_DIR}/swf_media_fuzzer.cpp LIBS swf)
vi_add_fuzzer(NAME fuzz_swf_patcher SOURCES ${CMAKE_CURRENT_LIST_DIR}/swf_patcher_fuzzer.cpp LIBS publish_patcher)
