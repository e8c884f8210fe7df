# The music job timed against sox doing the same work by bench/audio.sh.
add_executable(bench_audio_job ${CMAKE_CURRENT_SOURCE_DIR}/audio_job.cpp)
target_link_libraries(bench_audio_job PRIVATE media)
