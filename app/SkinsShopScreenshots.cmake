# The skins menu and the shop of the game's own start headless at both screen
# shapes: past the first run's consent dialog the main menu's skins button
# opens the skins menu on the first start's skin; its close button goes back,
# and the shop button opens the shop with its free horns ready. Each is shot
# at the run's size, and no visible text shows a missing term ("!{").
#
# The skins menu's live previews stand inside their slots: no body colour
# reaches the band of the title above the slots, and the centred preview (the
# first start's white skin) is drawn inside its slot, its head in the slot's
# lower half. The layout is the menu template's, in reference units of a
# 1280-wide screen (the canvas scales with the width): the carousel is 420 tall
# with its centre 40 above the screen's, a slot 240 wide, the title's box 80
# tall with its centre 300 above the screen's.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)

function(check_previews png size)
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  # Rows and columns from the top left; a reference unit is w/1280 pixels.
  math(EXPR slot_top "${h} / 2 - 250 * ${w} / 1280")
  math(EXPR slot_bottom "${h} / 2 + 170 * ${w} / 1280")
  math(EXPR slot_middle "(${slot_top} + ${slot_bottom}) / 2")
  math(EXPR slot_left "${w} / 2 - 120 * ${w} / 1280 + 2")
  math(EXPR slot_right "${w} / 2 + 120 * ${w} / 1280 - 2")
  math(EXPR title_top "${h} / 2 - 340 * ${w} / 1280")
  math(EXPR title_bottom "${h} / 2 - 260 * ${w} / 1280")
  math(EXPR above "${slot_top} - 2")
  math(EXPR right "${w} - 1")
  math(EXPR slot_area "240 * 420 * ${w} / 1280 * ${w} / 1280")
  # The side previews' bodies: green, red, blue and yellow skins.
  set(bodies "40-110,140-255,40-110" "140-255,40-110,40-110" "40-120,80-200,160-255" "160-255,130-230,20-90")
  set(names green red blue yellow)
  # The centred preview: white and light grey, as the title's letters are.
  set(white "130-255,130-255,130-255")
  set(boxes "")
  foreach(b IN LISTS bodies)
    list(APPEND boxes "${b}@0-${right},0-${above}" "${b}@0-${right},${slot_top}-${slot_bottom}")
  endforeach()
  math(EXPR title_above "${title_top} - 2")
  math(EXPR title_below "${title_bottom} + 2")
  list(APPEND boxes "${white}@${slot_left}-${slot_right},0-${title_above}"
                    "${white}@${slot_left}-${slot_right},${title_below}-${above}"
                    "${white}@${slot_left}-${slot_right},${slot_top}-${slot_bottom}"
                    "${white}@${slot_left}-${slot_right},${slot_middle}-${slot_bottom}")
  count_colours(counts ${png} ${boxes})
  foreach(i RANGE 3)
    list(GET names ${i} name)
    math(EXPR k "2 * ${i}")
    list(GET counts ${k} up)
    math(EXPR k "2 * ${i} + 1")
    list(GET counts ${k} on)
    if(up GREATER 0)
      message(FATAL_ERROR "the ${name} preview runs above its slot at ${size}: ${up} pixels over rows 0-${above} (${png})")
    endif()
    math(EXPR least "${slot_area} / 50")
    if(on LESS least)
      message(FATAL_ERROR "the ${name} preview hardly shows on the slots' rows at ${size}: ${on} pixels (${png})")
    endif()
  endforeach()
  list(GET counts 8 over_title)
  list(GET counts 9 under_title)
  list(GET counts 10 in_slot)
  list(GET counts 11 lower_half)
  if(over_title GREATER 0 OR under_title GREATER 0)
    message(FATAL_ERROR "the centred preview runs above its slot at ${size}: ${over_title} pixels above the title, "
                        "${under_title} between the title and the slot (${png})")
  endif()
  math(EXPR least "${slot_area} / 10")
  math(EXPR least_lower "${slot_area} / 20")
  if(in_slot LESS least OR lower_half LESS least_lower)
    message(FATAL_ERROR "the centred preview hardly shows in its slot at ${size}: ${in_slot} pixels, "
                        "${lower_half} in its lower half (${png})")
  endif()
  message(STATUS "${size}: the centred preview has ${in_slot} pixels in its slot, ${lower_half} in its lower half")
endfunction()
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
  check_previews(${dir}/skins.png ${size})
endforeach()
