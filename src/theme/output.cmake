# The album output builder: renders a template theme into an output folder, packs it for upload.
add_library(theme_output STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/AlbumOutputBuilder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/JobEventSet.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/JobEventWaiter.cpp
)
target_include_directories(theme_output PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(theme_output PUBLIC theme_pages theme_model media app platform)
