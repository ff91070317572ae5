# The nine game folders are one library: the game's code calls across them.
set(SA_GAME_FOLDERS framework shared_data arena gameplay states ui audio_montage shell sdk content)
set(SA_GAME_DIRS)
foreach(folder IN LISTS SA_GAME_FOLDERS)
  list(APPEND SA_GAME_DIRS ${PROJECT_SOURCE_DIR}/${folder})
endforeach()
sa_collect_sources(GAME_SOURCES ${SA_GAME_DIRS})
if(GAME_SOURCES)
  add_library(game STATIC ${GAME_SOURCES})
  target_link_libraries(game PUBLIC engine)
else()
  add_library(game INTERFACE)
  target_link_libraries(game INTERFACE engine)
endif()
if(GAME_SOURCES)
  # The game's own sources use the engine's headers and definitions too.
  target_link_libraries(game PUBLIC engine)
  target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR})
  set(SA_GAME_LINK game engine)
else()
  set(SA_GAME_LINK engine)
endif()

if(SA_BUILD_TESTS)
  foreach(folder IN LISTS SA_GAME_FOLDERS)
    sa_add_test_binary(${folder}_tests ${PROJECT_SOURCE_DIR}/${folder} ${SA_GAME_LINK})
  endforeach()
  # The bots' behaviour suite: seeded minute-long games, too slow for every
  # run. Label "behaviour": the dev test preset leaves it out, the behaviour
  # preset (a release build) runs only it.
  if(TARGET gameplay_tests)
    add_test(NAME Bots.Behaviour COMMAND gameplay_tests --gtest_filter=BotBehaviour.*)
    set_tests_properties(Bots.Behaviour PROPERTIES LABELS behaviour
      ENVIRONMENT "SA_BOT_BEHAVIOUR=1;LP_NUM_THREADS=0;SA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
endif()
foreach(folder IN LISTS SA_GAME_FOLDERS)
  sa_add_fuzz_targets(${PROJECT_SOURCE_DIR}/${folder} engine_testing ${SA_GAME_LINK})
endforeach()

# The bots' nickname list (tools/nicknames writes it) goes to the streaming
# folder as the resource "nicknames_bin".
add_custom_command(
  OUTPUT ${SA_ASSETS_DIR}/nicknames_bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SA_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/content/text/nicknames_bin ${SA_ASSETS_DIR}/nicknames_bin
  DEPENDS ${PROJECT_SOURCE_DIR}/content/text/nicknames_bin
  COMMENT "Copying nicknames_bin")
add_custom_target(nicknames_resource ALL DEPENDS ${SA_ASSETS_DIR}/nicknames_bin)
if(NOT EMSCRIPTEN)
  add_subdirectory(tools/nicknames)
endif()

# Settings shipped with the game: content/settings/*.json is copied into the
# streaming folder's settings/ beside the executable, where settings assets
# are read ("assets/settings/<Name>.json"). A new file needs no build edit.
file(GLOB SA_SETTINGS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/settings/*.json)
set(SA_SETTINGS_COPIES)
foreach(src IN LISTS SA_SETTINGS_SOURCES)
  get_filename_component(name ${src} NAME)
  set(copy ${SA_ASSETS_DIR}/settings/${name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SA_ASSETS_DIR}/settings
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${copy}
    DEPENDS ${src}
    COMMENT "Copying settings ${name}")
  list(APPEND SA_SETTINGS_COPIES ${copy})
endforeach()
add_custom_target(settings ALL DEPENDS ${SA_SETTINGS_COPIES})

# The term tables: content/terms/<code>.json go to the streaming folder's terms/.
file(GLOB SA_TERM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/terms/*.json)
set(SA_TERM_COPIES)
foreach(src IN LISTS SA_TERM_SOURCES)
  get_filename_component(name ${src} NAME)
  set(copy ${SA_ASSETS_DIR}/terms/${name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SA_ASSETS_DIR}/terms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${copy}
    DEPENDS ${src}
    COMMENT "Copying terms ${name}")
  list(APPEND SA_TERM_COPIES ${copy})
endforeach()
add_custom_target(terms ALL DEPENDS ${SA_TERM_COPIES})
