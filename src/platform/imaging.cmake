# The photo-list library over libvips: photo records, rendering to JPEG, the edit-data sidecar.
list(APPEND PLATFORM_SOURCES
  imaging/AtomicFile.cpp
  imaging/ImageObj.cpp
  imaging/PhotoRender.cpp
  imaging/VipsStartup.cpp
)
list(APPEND PLATFORM_LIBS PkgConfig::VIPS PkgConfig::PUGIXML)
