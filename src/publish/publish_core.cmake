# Publishing without windows: output names, the HTTP client, the album account and the upload.
add_library(publish_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ActionScriptText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlbumAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlbumUploadThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasicMovieText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutputNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UploadReply.cpp
)
target_include_directories(publish_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(publish_core PUBLIC app settings_store platform PkgConfig::CURL PkgConfig::LIBSECRET)
