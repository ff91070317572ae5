# The menus of the game's own start headless at both screen shapes: past the
# first run's consent dialog the main menu shows the player's name and best
# length; its settings button opens the settings menu, whose credits button
# opens the credits. Each is shot at the run's size, and no visible text
# shows a missing term ("!{").
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/menus.script
    "wait-for text Accept 90\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait-for state MainMenu 120\n"
    "wait frames 40\n"
    "expect no-text \"!{\"\n"
    "expect text \"Your best length: 0\"\n"
    "dump texts main-texts.json\n"
    "dump profile profile.json\n"
    "screenshot main.png\n"
    "click \"GameState MainMenu/SafeArea/Settings\"\n"
    "wait-for state SettingsMenu 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "dump texts settings-texts.json\n"
    "screenshot settings.png\n"
    "click \"GameState SettingsMenu/SafeArea/Panel/Credits\"\n"
    "wait-for state CreditsMenu 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "dump texts credits-texts.json\n"
    "screenshot credits.png\n"
    "wait frames 1\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/menus.script --script-out ${dir}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the menus script at ${size} exited with ${rc}:\n${err}")
  endif()
  foreach(shot main settings credits)
    expect_png_size(${dir}/${shot}.png ${size})
    file(READ ${dir}/${shot}-texts.json texts)
    if(texts MATCHES "!{")
      message(FATAL_ERROR "a visible text of the ${shot} menu at ${size} shows a missing term: ${texts}")
    endif()
  endforeach()
  # The name the first start gave the player is in the field, with the best length.
  file(READ ${dir}/profile.json profile)
  string(JSON name GET "${profile}" playerName)
  file(READ ${dir}/main-texts.json texts)
  if(NOT texts MATCHES "${name}" OR NOT texts MATCHES "Your best length: 0")
    message(FATAL_ERROR "the main menu at ${size} does not show '${name}' and the best length: ${texts}")
  endif()
  file(READ ${dir}/settings-texts.json texts)
  if(NOT texts MATCHES "Sounds - ")
    message(FATAL_ERROR "the settings menu at ${size} shows no sound switch: ${texts}")
  endif()
  file(READ ${dir}/credits-texts.json texts)
  if(NOT texts MATCHES "Credits")
    message(FATAL_ERROR "the credits at ${size} show no title: ${texts}")
  endif()
endforeach()
