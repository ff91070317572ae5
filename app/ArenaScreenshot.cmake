# The arena mode headless: its closing screenshot shows the floor behind the
# snakes (the green-lit tiles over most of the screen, no black background)
# and food (the blue and purple stand-in discs, colours nothing else there has).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${APP} --arena --headless --frames 120 --data-dir ${OUT}/data --cache-dir ${OUT}/cache
          --screenshot ${OUT}/arena.png
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the arena mode exited with ${rc}:\n${err}")
endif()
set(floor "0-140,140-255,0-140")
set(black "0-8,0-8,0-8")
set(food "0-230,0-180,200-255")
execute_process(COMMAND ${PROBE} ${OUT}/arena.png ${floor} ${black} ${food}
  RESULT_VARIABLE rc OUTPUT_VARIABLE counts ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read ${OUT}/arena.png: ${err}")
endif()
string(REPLACE "\n" ";" lines "${counts}")
list(GET lines 0 floor_line)
list(GET lines 1 black_line)
list(GET lines 2 food_line)
string(REGEX MATCH "^[0-9]+" floor_px "${floor_line}")
string(REGEX MATCH "^[0-9]+" black_px "${black_line}")
string(REGEX MATCH "^[0-9]+" food_px "${food_line}")
# 1280 x 720 = 921600 pixels: the floor covers at least half, hardly any is black.
if(floor_px LESS 460800)
  message(FATAL_ERROR "the arena shows ${floor_px} floor pixels of 921600 (${OUT}/arena.png)")
endif()
if(black_px GREATER 9216)
  message(FATAL_ERROR "the arena shows ${black_px} black pixels of 921600 (${OUT}/arena.png)")
endif()
if(food_px LESS 50)
  message(FATAL_ERROR "the arena shows ${food_px} food pixels (${OUT}/arena.png)")
endif()
message(STATUS "floor ${floor_px}, black ${black_px}, food ${food_px} pixels")
