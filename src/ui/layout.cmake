# The dialog layout engine: row and column maps, wx-free so it is tested without a display.
add_library(layout STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/LayoutRect.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LayoutManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LayoutMaps.cpp)
target_include_directories(layout PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(layout PUBLIC platform)
