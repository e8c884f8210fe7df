# A thousand photos through the whole program, watched for repaint delays and memory by
# bench/thousand.sh.
if(VI_BUILD_GUI)
  add_executable(bench_thousand_run ${CMAKE_CURRENT_SOURCE_DIR}/thousand_run.cpp
    ${CMAKE_SOURCE_DIR}/src/main/StepPages.cpp)
  target_include_directories(bench_thousand_run PRIVATE ${CMAKE_SOURCE_DIR}/src/main)
  target_link_libraries(bench_thousand_run PRIVATE ui photos_ui explorer_ui theme_ui disc_ui publish_ui
    test_support_program)
  add_dependencies(bench_thousand_run data lang_files template_movies web_player)
  pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst xi)
  target_link_libraries(bench_thousand_run PRIVATE PkgConfig::XTEST PkgConfig::GTK3)

  pkg_check_modules(XDAMAGE REQUIRED IMPORTED_TARGET x11 xdamage)
  add_executable(bench_repaint_probe ${CMAKE_CURRENT_SOURCE_DIR}/repaint_probe.cpp)
  target_link_libraries(bench_repaint_probe PRIVATE PkgConfig::XDAMAGE)
endif()
