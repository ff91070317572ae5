# The challenge screens of the game's own start headless at both screen
# shapes, opened over the main menu through the game's script hooks: the
# level-up popup (claimed: it closes by itself), the new-hat popup (closed
# with OK) and the wardrobe. Each is shot at the run's size, and no visible
# text shows a missing term ("!{").
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/challenges.script
    "wait-for text Accept 90\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait-for state MainMenu 120\n"
    "wait frames 40\n"
    "hook show-levelup\n"
    "wait-for state LevelUpPopup 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "expect text \"Collect 100 food in total\"\n"
    "dump texts levelup-texts.json\n"
    "screenshot levelup.png\n"
    "click \"GameState LevelUpPopup/Panel/ButtonClaim\"\n"
    "wait-for state MainMenu 240\n"
    "wait frames 20\n"
    "hook show-new-hat\n"
    "wait-for state NewHatUnlockedPopup 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "dump texts newhat-texts.json\n"
    "screenshot newhat.png\n"
    "click \"GameState NewHatUnlockedPopup/Panel/ButtonOk\"\n"
    "wait-for state MainMenu 60\n"
    "hook show-wardrobe\n"
    "wait-for state SkinWardrobeMenu 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "expect text \"Hats unlocked: 0/10\"\n"
    "dump texts wardrobe-texts.json\n"
    "dump profile profile.json\n"
    "screenshot wardrobe.png\n"
    "wait frames 1\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/challenges.script --script-out ${dir}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the challenges script at ${size} exited with ${rc}:\n${err}")
  endif()
  foreach(shot levelup newhat wardrobe)
    expect_png_size(${dir}/${shot}.png ${size})
    file(READ ${dir}/${shot}-texts.json texts)
    if(texts MATCHES "!{")
      message(FATAL_ERROR "a visible text of the ${shot} screen at ${size} shows a missing term: ${texts}")
    endif()
  endforeach()
  # The claim paid the first level's five horns and raised the level.
  file(READ ${dir}/profile.json profile)
  if(NOT profile MATCHES "\"numHorns\": *5[,}]")
    message(FATAL_ERROR "the level-up claim at ${size} did not pay five horns: ${profile}")
  endif()
endforeach()
