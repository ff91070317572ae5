# The web build's libraries: built by tools/web/build-deps.sh from Debian's
# source packages into build-web/deps, and named here with the targets the
# native build gets from pkg-config and find_package, so the folders' own
# CMake files stay the same. The header-only ones are linked in there too.
set(SA_WEB_DEPS ${PROJECT_SOURCE_DIR}/build-web/deps CACHE PATH "the web libraries (tools/web/build-deps.sh)")
if(NOT EXISTS ${SA_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${SA_WEB_DEPS}: run tools/web/build-deps.sh (make web does)")
endif()

function(sa_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir IN LISTS A_INCLUDES)
    list(APPEND includes ${SA_WEB_DEPS}/include${dir})
  endforeach()
  set(libs)
  foreach(lib IN LISTS A_LIBS)
    list(APPEND libs ${SA_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

sa_web_library(PkgConfig::SDL2 INCLUDES / /SDL2 LIBS SDL2)
sa_web_library(PkgConfig::KISSFFT INCLUDES / /kissfft LIBS kissfft-float)
sa_web_library(PkgConfig::STB INCLUDES /stb)
sa_web_library(PkgConfig::VORBIS INCLUDES / LIBS vorbisfile vorbisenc vorbis ogg)
sa_web_library(pugixml::pugixml INCLUDES / LIBS pugixml)
sa_web_library(nlohmann_json::nlohmann_json INCLUDES /)
# WebGL, EGL and fetch come with emscripten; there are no threads and no libcurl.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(MBEDTLS_LIB ${SA_WEB_DEPS}/lib/libmbedtls.a CACHE FILEPATH "" FORCE)
set(MBEDX509_LIB ${SA_WEB_DEPS}/lib/libmbedx509.a CACHE FILEPATH "" FORCE)
set(MBEDCRYPTO_LIB ${SA_WEB_DEPS}/lib/libmbedcrypto.a CACHE FILEPATH "" FORCE)

# libc++ 13: coroutines through the shim; exception catching is off unless asked for.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/include)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine "SHELL:-include ${PROJECT_SOURCE_DIR}/tools/web/include/sa_web_compat.h")
add_link_options(-fexceptions)
