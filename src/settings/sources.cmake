# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacementRule.cpp)
list(APPEND GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FormPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaneSizes.cpp)
