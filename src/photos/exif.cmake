# EXIF reader: camera data and frame header of JPEG files.
add_library(photos_exif STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ExifInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExifReader.cpp
)
target_include_directories(photos_exif PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(photos_exif PUBLIC platform)
