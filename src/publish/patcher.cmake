# The network-flag patcher run over a published movie.
add_library(publish_patcher STATIC ${CMAKE_CURRENT_LIST_DIR}/SwfPatcher.cpp)
target_include_directories(publish_patcher PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(publish_patcher PUBLIC swf platform ZLIB::ZLIB)
