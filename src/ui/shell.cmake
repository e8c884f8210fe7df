# The program's shell: application object, main window, workspace, options, version check and
# visual style. ui_shell_core holds the parts that need no window, so they are tested headless.
add_library(ui_shell_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.cpp)
target_include_directories(ui_shell_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ui_shell_core PUBLIC platform PkgConfig::CURL)
target_compile_definitions(ui_shell_core PRIVATE
  VI_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  VI_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VI_VERSION_PATCH=${PROJECT_VERSION_PATCH})
