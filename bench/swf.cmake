# SWF writing throughput (Google Benchmark): 100 JPEG photo clips and a 5-minute MP3 stream.
add_executable(bench_swf_writer ${CMAKE_CURRENT_SOURCE_DIR}/swf_writer.cpp)
target_link_libraries(bench_swf_writer PRIVATE swf benchmark::benchmark)
