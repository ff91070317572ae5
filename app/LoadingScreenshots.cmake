# The game's own start headless at both screen shapes: the first run's consent
# dialog is accepted, the loading state is on top, its screen is drawn at the
# run's size, then the main menu follows; the first start's profile and
# settings files; then the message box with a term's text; no visible text
# shows a missing term ("!{").
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/loading.script
    "wait-for state LoadingMenu 30\n"
    "wait-for text Accept 60\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait frames 2\n"
    "expect state LoadingMenu\n"
    "dump states states.json\n"
    "screenshot loading.png\n"
    "wait-for state MainMenu 120\n"
    "expect no-text \"Your privacy\"\n"
    "expect no-text \"!{\"\n"
    "dump texts texts.json\n"
    "dump profile profile.json\n"
    "dump settings settings.json\n"
    "hook notification NO_INTERNET close\n"
    "wait frames 30\n"
    "expect state NotificationPopup\n"
    "expect no-text \"!{\"\n"
    "dump texts popup-texts.json\n"
    "screenshot notification.png\n"
    "wait frames 1\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/loading.script --script-out ${dir}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the loading script at ${size} exited with ${rc}:\n${err}")
  endif()
  foreach(shot loading notification)
    expect_png_size(${dir}/${shot}.png ${size})
  endforeach()
  file(READ ${dir}/states.json states)
  string(JSON top GET "${states}" top)
  if(NOT top STREQUAL "LoadingMenu")
    message(FATAL_ERROR "the top state at ${size} is ${top}")
  endif()
  # The first start's files, read back through the script's dumps.
  foreach(file profile.dat settings.dat)
    if(NOT EXISTS ${dir}/data/${file})
      message(FATAL_ERROR "no ${file} after loading at ${size}")
    endif()
  endforeach()
  file(READ ${dir}/profile.json profile)
  string(JSON skin GET "${profile}" skin)
  string(JSON name GET "${profile}" playerName)
  if(NOT skin EQUAL 32 OR NOT name MATCHES "^Player [0-9]+$")
    message(FATAL_ERROR "the first-start profile at ${size} is ${profile}")
  endif()
  file(READ ${dir}/settings.json settings)
  string(JSON mode GET "${settings}" controlMode)
  if(NOT mode EQUAL 3)
    message(FATAL_ERROR "the first-start settings at ${size} are ${settings}")
  endif()
  foreach(dump texts popup-texts)
    file(READ ${dir}/${dump}.json texts)
    if(texts MATCHES "!{")
      message(FATAL_ERROR "a visible text at ${size} shows a missing term: ${texts}")
    endif()
  endforeach()
  file(READ ${dir}/popup-texts.json texts)
  if(texts STREQUAL "[]\n")
    message(FATAL_ERROR "the notification popup at ${size} shows no text")
  endif()
endforeach()
