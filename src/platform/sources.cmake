# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileOperation.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PictureControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellFileOp.cpp)
