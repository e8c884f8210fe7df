# Text helpers and the INI reader live in the platform library itself.
list(APPEND PLATFORM_SOURCES Utf8.cpp IniFile.cpp)
