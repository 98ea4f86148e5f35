# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardRenderer.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RenderCard.cpp)
