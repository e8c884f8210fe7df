# The template movies: each is the shared ActionScript files followed by its own, joined into one
# source in the build folder and compiled by the clip tool into the template's resource folder.
set(VI_MOVIES_SRC ${CMAKE_CURRENT_SOURCE_DIR}/template/movies/src)
set(VI_MOVIES_COMMON ${VI_FLASH_SHARED_SOURCES} ${VI_MOVIES_SRC}/common/parameters.as)

function(vi_add_template_movie name output width height rate)
  file(GLOB own CONFIGURE_DEPENDS ${VI_MOVIES_SRC}/${name}/*.as)
  list(SORT own)
  set(joined ${CMAKE_CURRENT_BINARY_DIR}/movies/${name}.as)
  add_custom_command(OUTPUT ${joined}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/movies
    COMMAND ${CMAKE_COMMAND} -E cat ${VI_MOVIES_COMMON} ${own} > ${joined}
    DEPENDS ${VI_MOVIES_COMMON} ${own}
    COMMENT "Joining the sources of the ${name} movie")
  vi_add_flash_clip(OUTPUT ${output} SOURCE ${joined} WIDTH ${width} HEIGHT ${height} RATE ${rate})
  set(VI_MOVIE_OUTPUTS ${VI_MOVIE_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()

set(VI_MOVIE_OUTPUTS)
vi_add_template_movie(harbour ${VI_DATA_DIR}/template/preset/showcase/harbour/slideshow.swf 720 540 25)
vi_add_template_movie(paperframe ${VI_DATA_DIR}/template/preset/classic/paperframe/slideshow.swf 640 480 25)
add_custom_target(template_movies ALL DEPENDS ${VI_MOVIE_OUTPUTS})
