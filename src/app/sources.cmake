# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StrToInt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFolder.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogPrompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_VLMMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VellomaApplication.cpp)
