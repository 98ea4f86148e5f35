# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardPicture.cpp)
list(APPEND GUI_SOURCES)
