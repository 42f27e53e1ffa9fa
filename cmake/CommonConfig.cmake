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
  QT_USE_QSTRINGBUILDER)
set(CMAKE_CXX_EXTENSIONS OFF)

# Adds a library target for one folder under src/: every source file of
# the folder, public headers found from the folder's parent.
function(vantarrows_library name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_sources} ${_headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vantarrows_common)
endfunction()
