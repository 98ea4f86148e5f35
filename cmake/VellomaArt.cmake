# Build steps that make the program's data: greeting card packs (vlmpack) and pictures (vlmart).
# Included before the subdirectories, so that each can draw its own pictures.

# velloma_add_pack(<target> <pack file name> <source tree> <display name> [DEPENDS <files or targets>]):
# builds the pack into the build folder, which is the program folder, whenever its sources or
# the password change. A source tree that the build makes names what makes it in DEPENDS.
function(velloma_add_pack target file source name)
  cmake_parse_arguments(PACK "" "" "DEPENDS" ${ARGN})
  if(PACK_DEPENDS)
    set(pack_sources) # the maker of the tree stands for its files
  else()
    file(GLOB_RECURSE pack_sources CONFIGURE_DEPENDS LIST_DIRECTORIES false ${source}/*)
  endif()
  set(output ${CMAKE_BINARY_DIR}/${file})
  add_custom_command(OUTPUT ${output}
    COMMAND vlmpack --name ${name} ${source} ${output}
    DEPENDS vlmpack ${pack_sources} ${PACK_DEPENDS}
    COMMENT "Building the greeting card pack ${file}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# velloma_add_art(<output folder> <description folder> <outputs variable> [SCALES 1,2]
#                 [DEPENDS <files>]): draws every NAME.EXT.art of the folder as NAME.EXT (and
# NAME@2x.EXT for scale 2) into the output folder; DEPENDS names the files they include.
function(velloma_add_art folder source outputs)
  cmake_parse_arguments(ART "" "SCALES" "DEPENDS" ${ARGN})
  if(NOT ART_SCALES)
    set(ART_SCALES 1)
  endif()
  file(GLOB descriptions CONFIGURE_DEPENDS ${source}/*.art)
  set(made)
  set(${outputs} "" PARENT_SCOPE)
  if(NOT descriptions)
    return()
  endif()
  foreach(description ${descriptions})
    get_filename_component(name ${description} NAME)
    string(REGEX REPLACE "\\.art$" "" name ${name})
    list(APPEND made ${folder}/${name})
    if(ART_SCALES MATCHES "2")
      string(REGEX REPLACE "^(.*)\\.([a-z]+)$" "\\1@2x.\\2" doubled ${name})
      list(APPEND made ${folder}/${doubled})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${made}
    COMMAND vlmart dir ${source} ${folder} --scales ${ART_SCALES}
    DEPENDS vlmart ${descriptions} ${ART_DEPENDS}
    COMMENT "Drawing the pictures of ${source}"
    VERBATIM)
  set(${outputs} ${made} PARENT_SCOPE)
endfunction()

# velloma_add_cards(<stamp variable> <card source tree> <output tree>): draws the card pictures of
# a source tree (vlmart cards) into a tree that velloma_add_pack then packs.
function(velloma_add_cards stamp source output)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS LIST_DIRECTORIES false ${source}/*)
  set(made ${output}.stamp)
  add_custom_command(OUTPUT ${made}
    COMMAND vlmart cards ${source} ${output}
    COMMAND ${CMAKE_COMMAND} -E touch ${made}
    DEPENDS vlmart ${sources}
    COMMENT "Drawing the cards of ${source}"
    VERBATIM)
  set(${stamp} ${made} PARENT_SCOPE)
endfunction()
