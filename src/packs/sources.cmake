# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PackInstaller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackPlacement.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_DefaultPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_New.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_Pack.cpp)
