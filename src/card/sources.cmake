# Files of this subsystem, by layer.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardInfoCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CacheFileWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeptCardInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardExtraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenCardJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenCards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardRecovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WriteFailure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardPicture.cpp)
list(APPEND GUI_SOURCES)
