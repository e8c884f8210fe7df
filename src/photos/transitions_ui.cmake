# The transition effects: the effect table and the list file (no window), and the transition
# pane of the photo step with its preview.
add_library(transitions STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TransitionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionNameTable.cpp)
target_include_directories(transitions PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(transitions PUBLIC app platform)

if(VI_BUILD_GUI)
  add_library(transitions_ui STATIC ${CMAKE_CURRENT_LIST_DIR}/DialogTransitionEffect.cpp)
  target_include_directories(transitions_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # The pane applies effects through the storyboard and opens its random set dialog, both in
  # photos_ui, which in turn hosts this pane: the two static libraries link each other.
  target_link_libraries(transitions_ui PUBLIC transitions ui_flash ui ui_controls app platform_wx
    ${wxWidgets_LIBRARIES} $<TARGET_NAME_IF_EXISTS:photos_ui>)
endif()
