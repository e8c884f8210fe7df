# The Flash player of the previews: the pinned npm package (installed by scripts/install-deps)
# copied to web/ruffle/ beside the preview page.
set(VI_RUFFLE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules/@ruffle-rs/ruffle)
file(GLOB VI_RUFFLE_FILES CONFIGURE_DEPENDS
  ${VI_RUFFLE_DIR}/*.js ${VI_RUFFLE_DIR}/*.wasm ${VI_RUFFLE_DIR}/LICENSE_*)
if(NOT VI_RUFFLE_FILES)
  message(WARNING "The Flash player is not installed (run scripts/install-deps): previews stay empty")
endif()
set(VI_RUFFLE_OUTPUTS)
foreach(f ${VI_RUFFLE_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${VI_DATA_DIR}/web/ruffle/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${VI_DATA_DIR}/web/ruffle/${name}
    DEPENDS ${f})
  list(APPEND VI_RUFFLE_OUTPUTS ${VI_DATA_DIR}/web/ruffle/${name})
endforeach()
add_custom_target(web_player ALL DEPENDS ${VI_RUFFLE_OUTPUTS} ${VI_DATA_DIR}/web/preview.html)
