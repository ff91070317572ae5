# Damaged save files at start, through the game's own start headless at both
# screen shapes: the profile and the settings are set aside with their bytes
# kept, the main menu opens with one message box naming both kept copies
# over it, the box closes on Escape, and play goes on with a first-start
# profile. A second run over the same folder reads clean files: no box.
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir}/data)
  # Both too short for their version.
  file(WRITE ${dir}/data/profile.dat "bad")
  file(WRITE ${dir}/data/settings.dat "ab")
  file(WRITE ${dir}/damaged.script
    "wait-for state LoadingMenu 30\n"
    "wait-for text Accept 60\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait-for state NotificationPopup 600\n"
    "wait frames 30\n"
    "expect text profile.dat\n"
    "expect text settings.dat\n"
    "expect text \"new profile\"\n"
    "expect no-text \"!{\"\n"
    "dump texts notice-texts.json\n"
    "screenshot notice.png\n"
    "key Escape\n"
    "wait-for state MainMenu 120\n"
    "expect no-text \"was damaged\"\n"
    "dump profile profile.json\n"
    "quit\n")
  file(WRITE ${dir}/clean.script
    "wait-for state MainMenu 600\n"
    "wait frames 60\n"
    "expect state MainMenu\n"
    "expect no-text \"was damaged\"\n"
    "quit\n")
  foreach(run damaged clean)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
              --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/${run}.script --script-out ${dir}
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the ${run} run at ${size} exited with ${rc}:\n${err}")
    endif()
  endforeach()
  # The kept copies hold the original bytes.
  file(GLOB kept_profile ${dir}/data/profile.dat.corrupt-*)
  file(GLOB kept_settings ${dir}/data/settings.dat.corrupt-*)
  list(LENGTH kept_profile np)
  list(LENGTH kept_settings ns)
  if(NOT np EQUAL 1 OR NOT ns EQUAL 1)
    message(FATAL_ERROR "at ${size} the kept copies are '${kept_profile}' and '${kept_settings}'")
  endif()
  file(READ ${kept_profile} bytes)
  if(NOT bytes STREQUAL "bad")
    message(FATAL_ERROR "the kept profile at ${size} holds '${bytes}'")
  endif()
  file(READ ${dir}/notice-texts.json texts)
  get_filename_component(kept_name ${kept_profile} NAME)
  if(NOT texts MATCHES "${kept_name}")
    message(FATAL_ERROR "the notice at ${size} does not name ${kept_name}: ${texts}")
  endif()
  file(READ ${dir}/profile.json profile)
  string(JSON skin GET "${profile}" skin)
  if(NOT skin EQUAL 32)
    message(FATAL_ERROR "the profile in play at ${size} is not a first start: ${profile}")
  endif()
endforeach()
