# Optical discs: drives, reading audio CDs, the disc's file tree and burning.
add_library(media_disc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OpticalDriveManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiscBurn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiscCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CdRipJob.cpp
)
target_include_directories(media_disc PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(media_disc PUBLIC media platform app
  PRIVATE PkgConfig::LIBBURN PkgConfig::LIBISOFS PkgConfig::LIBCDIO)
