# The explorer pane of the photo step: folder tree, file list with thumbnails, the pane.
if(VI_BUILD_GUI)
  add_library(explorer_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ExplorerBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExplorerFileListCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExplorerPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExplorerSysImageList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderTree.cpp
  )
  target_include_directories(explorer_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(explorer_ui PUBLIC explorer_core ui ui_controls app platform_wx ${wxWidgets_LIBRARIES})
endif()
