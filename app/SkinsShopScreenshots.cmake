# The skins menu and the shop of the game's own start headless at both screen
# shapes: past the first run's consent dialog the main menu's skins button
# opens the skins menu on the first start's skin; its close button goes back,
# and the shop button opens the shop with its free horns ready. Each is shot
# at the run's size, and no visible text shows a missing term ("!{").
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
file(REMOVE_RECURSE ${OUT})
foreach(size 1280x720 720x1280)
  set(dir ${OUT}/${size})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/skins.script
    "wait-for text Accept 90\n"
    "click GDPRConsentDialog/Panel/Accept\n"
    "wait-for state MainMenu 120\n"
    "wait frames 20\n"
    "click \"GameState MainMenu/SafeArea/Skins\"\n"
    "wait-for state SkinsMenu2 60\n"
    "wait frames 40\n"
    "expect no-text \"!{\"\n"
    "dump texts skins-texts.json\n"
    "screenshot skins.png\n"
    "click \"GameState SkinsMenu2/ButtonClose\"\n"
    "wait-for state MainMenu 60\n"
    "wait frames 20\n"
    "click \"GameState MainMenu/SafeArea/Shop\"\n"
    "wait-for state ShopPopup 60\n"
    "wait frames 20\n"
    "expect no-text \"!{\"\n"
    "expect text \"+10\"\n"
    "dump texts shop-texts.json\n"
    "screenshot shop.png\n"
    "wait frames 1\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${dir}/skins.script --script-out ${dir}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the skins script at ${size} exited with ${rc}:\n${err}")
  endif()
  foreach(shot skins shop)
    expect_png_size(${dir}/${shot}.png ${size})
    file(READ ${dir}/${shot}-texts.json texts)
    if(texts MATCHES "!{")
      message(FATAL_ERROR "a visible text of the ${shot} screen at ${size} shows a missing term: ${texts}")
    endif()
  endforeach()
  file(READ ${dir}/skins-texts.json texts)
  if(NOT texts MATCHES "Use")
    message(FATAL_ERROR "the skins menu at ${size} shows no use button: ${texts}")
  endif()
endforeach()
