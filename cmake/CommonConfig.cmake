# One place for the language standard, the warnings and Qt's strictness
# defines; every target of the project links vantarrows_common.
option(VANTARROWS_WERROR "Treat warnings as errors" OFF)

add_library(vantarrows_common INTERFACE)
target_compile_features(vantarrows_common INTERFACE cxx_std_20)
target_compile_options(vantarrows_common INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Wimplicit-fallthrough -Wformat=2)
if(VANTARROWS_WERROR)
  target_compile_options(vantarrows_common INTERFACE -Werror)
endif()
target_compile_definitions(vantarrows_common INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_NO_KEYWORDS
  QT_STRICT_ITERATORS
  QT_USE_QSTRINGBUILDER
  # No interface deprecated as of Qt 6.4 (the Qt of the Debian release the
  # project is packaged for) is used; Qt before 6.5 reads the older name.
  QT_DISABLE_DEPRECATED_UP_TO=0x060400
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
set(CMAKE_CXX_EXTENSIONS OFF)

# Adds the library target of one folder under src/ from the files listed
# after the name (sources and headers, so that a new file is added here on
# purpose); public headers are found from the folder's parent.
function(vantarrows_library name)
  # A file left out of the list would only show as a missing symbol at link
  # time; name it at configure time instead.
  file(GLOB _present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_file IN LISTS _present)
    if(NOT _file IN_LIST ARGN AND NOT _file STREQUAL "main.cpp")
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_file} is not listed in its CMakeLists.txt")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vantarrows_common)
endfunction()

# The version every program reports, generated from project(VERSION).
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${PROJECT_BINARY_DIR}/generated/Version.h @ONLY)
target_include_directories(vantarrows_common INTERFACE ${PROJECT_BINARY_DIR}/generated)
