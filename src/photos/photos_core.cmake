# The storyboard's logic that needs no window: ordering, photo edits, file filters, the random
# transition set and thumbnail decoding.
add_library(photos_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PhotoEdits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhotoFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhotoThumbnailLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTransitionSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryboardOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbnailFit.cpp
)
target_include_directories(photos_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(photos_core PUBLIC platform PkgConfig::VIPS Threads::Threads)
