# as2swf: the clip tool, ActionScript file -> one-frame SWF (build/bin/as2swf).
add_executable(as2swf ${CMAKE_CURRENT_LIST_DIR}/as2swf/main.cpp)
target_link_libraries(as2swf PRIVATE swf swf_actionscript)

# vi_add_flash_clip(OUTPUT path SOURCE file.as WIDTH w HEIGHT h RATE r)
# Builds the clip at build time. List OUTPUT among the sources or DEPENDS of a target in the
# same folder (for example an add_custom_target(... ALL DEPENDS <outputs>)) to have it made.
function(vi_add_flash_clip)
  cmake_parse_arguments(C "" "OUTPUT;SOURCE;WIDTH;HEIGHT;RATE" "" ${ARGN})
  foreach(required OUTPUT SOURCE WIDTH HEIGHT RATE)
    if(NOT DEFINED C_${required})
      message(FATAL_ERROR "vi_add_flash_clip: ${required} is required")
    endif()
  endforeach()
  get_filename_component(source "${C_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${C_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(folder "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND as2swf "${source}" -o "${output}"
            --width ${C_WIDTH} --height ${C_HEIGHT} --rate ${C_RATE}
    DEPENDS as2swf "${source}"
    COMMENT "Compiling Flash clip ${C_SOURCE}"
    VERBATIM)
endfunction()
