# The explorer pane's logic without windows: folder listings, the folder tree's file-system side,
# thumbnail loading, the local share list and network browsing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(EXPLORER_GIO REQUIRED IMPORTED_TARGET gio-2.0)
add_library(explorer_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ExplorerFileItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExplorerFolderListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExplorerThumbnailFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExplorerThumbnailLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderTreeModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkBrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareList.cpp
)
target_include_directories(explorer_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(explorer_core PUBLIC platform PkgConfig::VIPS PkgConfig::SMBCLIENT
  PkgConfig::EXPLORER_GIO)
