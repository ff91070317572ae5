# The daily reward and the lucky wheel headless at both screen shapes: after
# the consent dialog, the daily-reward popup waiting for its day (a new
# profile's first reward is a day away), then claimable once the clock has
# moved a day on, then the wheel two seconds into a spin (started as a
# watched advert would). No visible text shows a missing term ("!{").
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/rewards.script
    "wait-for state LoadingMenu 30\n"
    "wait-for text Accept 60\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait frames 30\n"
    "hook reward-popup daily\n"
    "wait-for state DailyRewardPopup 60\n"
    "wait frames 30\n"
    "expect text \"Day 7\"\n"
    "expect text \"23:59:\"\n"
    "expect no-text \"!{\"\n"
    "dump texts daily-waiting-texts.json\n"
    "screenshot daily-waiting.png\n"
    "wait frames 2\n"
    "clock advance 86401\n"
    "wait frames 10\n"
    "expect text Claim\n"
    "expect no-text \"23:59:\"\n"
    "expect no-text \"!{\"\n"
    "dump texts daily-claimable-texts.json\n"
    "screenshot daily-claimable.png\n"
    "wait frames 2\n"
    "hook reward-popup close\n"
    "wait frames 30\n"
    "hook reward-popup wheel\n"
    "wait-for state LuckyWheelPopup 60\n"
    "wait frames 30\n"
    "hook reward-popup spin\n"
    "wait seconds 2\n"
    "expect state LuckyWheelPopup\n"
    "expect text 100\n"
    "expect no-text \"!{\"\n"
    "dump texts wheel-texts.json\n"
    "dump profile wheel-profile.json\n"
    "screenshot wheel-spin.png\n"
    "wait frames 1\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/rewards.script --script-out ${dir}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the reward popups script at ${size} exited with ${rc}:\n${err}")
  endif()
  foreach(shot daily-waiting daily-claimable wheel-spin)
    expect_png_size(${dir}/${shot}.png ${size})
  endforeach()
  foreach(dump daily-waiting-texts daily-claimable-texts wheel-texts)
    file(READ ${dir}/${dump}.json texts)
    if(texts MATCHES "!{")
      message(FATAL_ERROR "a visible text at ${size} shows a missing term: ${texts}")
    endif()
  endforeach()
  # The spin was paid as it started: the profile holds horns before the wheel stops.
  file(READ ${dir}/wheel-profile.json profile)
  if(NOT profile MATCHES "\"numHorns\": *[1-9]")
    message(FATAL_ERROR "the wheel at ${size} paid nothing as the spin started: ${profile}")
  endif()
endforeach()
