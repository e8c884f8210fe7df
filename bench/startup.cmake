# The start-up reference timed against the program by bench/startup.sh.
if(VI_BUILD_GUI)
  add_executable(bench_startup_reference ${CMAKE_CURRENT_SOURCE_DIR}/startup_reference.cpp)
  target_link_libraries(bench_startup_reference PRIVATE platform vi_wx)
endif()
