# Files of this subsystem, by layer.
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_About.cpp)
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbnailCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbnailLoader.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_Find.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tfrm_Thumb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbPanel.cpp)
