# The theme preview and the publishes of a big album, run by bench/preview_album.sh.
if(VI_BUILD_GUI)
  add_executable(bench_preview_album_run ${CMAKE_CURRENT_SOURCE_DIR}/preview_album_run.cpp
    ${CMAKE_SOURCE_DIR}/src/main/StepPages.cpp)
  target_include_directories(bench_preview_album_run PRIVATE ${CMAKE_SOURCE_DIR}/src/main)
  target_link_libraries(bench_preview_album_run PRIVATE ui photos_ui explorer_ui theme_ui disc_ui publish_ui
    test_support_program)
  add_dependencies(bench_preview_album_run data lang_files template_movies web_player)
endif()
