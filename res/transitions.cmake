# The transition preview movie: the shared drawing helpers and effects, then its own
# source, joined and compiled by the clip tool into transition/ beside the program.
set(VI_TRANSITION_PREVIEW_SOURCES ${VI_FLASH_SHARED_SOURCES}
  ${CMAKE_CURRENT_SOURCE_DIR}/transition_effect/src/preview.as)
set(VI_TRANSITION_PREVIEW_JOINED ${CMAKE_CURRENT_BINARY_DIR}/transition_effect/preview.as)
add_custom_command(OUTPUT ${VI_TRANSITION_PREVIEW_JOINED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/transition_effect
  COMMAND ${CMAKE_COMMAND} -E cat ${VI_TRANSITION_PREVIEW_SOURCES} > ${VI_TRANSITION_PREVIEW_JOINED}
  DEPENDS ${VI_TRANSITION_PREVIEW_SOURCES}
  COMMENT "Joining the sources of the transition preview")
vi_add_flash_clip(OUTPUT ${VI_DATA_DIR}/transition/transition.swf SOURCE ${VI_TRANSITION_PREVIEW_JOINED}
  WIDTH 320 HEIGHT 240 RATE 25)
add_custom_target(transition_preview ALL DEPENDS ${VI_DATA_DIR}/transition/transition.swf)
