# Photo rendering timed against vipsthumbnail and ImageMagick by bench/imaging.sh.
add_executable(bench_imaging_render ${CMAKE_CURRENT_SOURCE_DIR}/imaging_render.cpp)
target_link_libraries(bench_imaging_render PRIVATE imaging)

# A whole template album, timed against vipsthumbnail and sox by bench/imaging_album.sh.
add_executable(bench_imaging_album ${CMAKE_CURRENT_SOURCE_DIR}/imaging_album.cpp)
target_link_libraries(bench_imaging_album PRIVATE theme_output)
