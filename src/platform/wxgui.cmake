# The wxWidgets side of the platform layer, kept out of the core platform library so that core
# code and its tests never link the GUI toolkit.
if(VI_BUILD_GUI)
  add_library(platform_wx STATIC
    ${CMAKE_CURRENT_LIST_DIR}/wx/PumpingWait.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wx/WxIds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wx/WxMessageTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wx/WxUIServices.cpp)
  target_include_directories(platform_wx PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(platform_wx PUBLIC platform ${wxWidgets_LIBRARIES})
endif()
