# The photo-edit sidecar (.info) read beside a project.
vi_add_fuzzer(NAME fuzz_sidecar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sidecar_fuzzer.cpp LIBS imaging)
