# The Flash player control of the previews: a web view running the bundled player.
if(VI_BUILD_GUI)
  add_library(ui_flash STATIC ${CMAKE_CURRENT_LIST_DIR}/ShockwaveFlash.cpp)
  target_include_directories(ui_flash PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(ui_flash PUBLIC ui_controls platform_wx platform ${wxWidgets_LIBRARIES}
    PkgConfig::WEBKIT PkgConfig::GTK3)
endif()
