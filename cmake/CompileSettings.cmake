# Compile settings shared by every target of our own code.
add_library(velloma_settings INTERFACE)
target_compile_features(velloma_settings INTERFACE cxx_std_17)
target_compile_definitions(velloma_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
target_compile_options(velloma_settings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
target_include_directories(velloma_settings INTERFACE
  ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
if(VELLOMA_SANITIZE)
  target_compile_options(velloma_settings INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velloma_settings INTERFACE -fsanitize=address,undefined)
endif()
