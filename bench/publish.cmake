# A whole basic-theme movie, timed against vipsthumbnail and ffmpeg by bench/basic_movie.sh.
add_executable(bench_basic_movie ${CMAKE_CURRENT_SOURCE_DIR}/basic_movie.cpp)
target_link_libraries(bench_basic_movie PRIVATE publish_core)
