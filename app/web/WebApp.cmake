# Included by app/CMakeLists.txt in the web build (emscripten).
# The browser build: snake-arena.js, .wasm and .data (the preloaded assets)
# beside our own web/index.html. No emscripten HTML: its minifier crashes.
add_executable(snake-arena snake_arena_main.cpp web/WebChecks.cpp script/ScriptRunner.cpp)
target_include_directories(snake-arena PRIVATE ${PROJECT_SOURCE_DIR})
sa_link_whole(snake-arena ${SA_GAME_LINK})
# The stand-in art comes from the build machine's generator (a native build).
set(SA_HOST_ASSETGEN "" CACHE FILEPATH "the native assetgen (tools/web/build.sh builds it)")
if(NOT SA_HOST_ASSETGEN)
  message(FATAL_ERROR "SA_HOST_ASSETGEN is not set: build with tools/web/build.sh (make web)")
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${SA_HOST_ASSETGEN} ${SA_ASSETS_DIR} /usr/share/fonts/truetype/dejavu
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${SA_HOST_ASSETGEN}
  COMMENT "Generating stand-in art for the page")
add_custom_target(assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
add_dependencies(snake-arena assets settings terms)
set(SA_WEB_PAGE ${PROJECT_SOURCE_DIR}/web)
target_link_options(snake-arena PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=8388608
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # What SDL's browser audio calls from its inline scripts.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SA_WEB_PAGE}/library-funcs.json
  "SHELL:--preload-file ${SA_ASSETS_DIR}@/assets"
  "SHELL:--pre-js ${SA_WEB_PAGE}/pre.js")
# The preloaded assets are packed at link time: a changed asset relinks.
set_target_properties(snake-arena PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/assets.stamp;${SA_SETTINGS_COPIES};${SA_WEB_PAGE}/pre.js;${SA_WEB_PAGE}/library-funcs.json")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SA_WEB_PAGE}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html
  DEPENDS ${SA_WEB_PAGE}/index.html)
add_custom_target(web-page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/index.html)
add_dependencies(snake-arena web-page)
