# Checks shared by the headless screenshot runs.

# Fails unless the PNG at `png` is `size` (WxH): its width and height sit,
# big-endian, after the IHDR tag of the header.
function(expect_png_size png size)
  file(READ ${png} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT "${w}x${h}" STREQUAL "${size}")
    message(FATAL_ERROR "${png} is ${w}x${h}, not ${size}")
  endif()
endfunction()

# Sets `out_var` to the pixel counts, in order, of the colour boxes given after
# `png` (each R0-R1,G0-G1,B0-B1, optionally @X0-X1,Y0-Y1 for an area counted
# from the top left), read by the screenshot-colours probe at ${PROBE}.
function(count_colours out_var png)
  execute_process(COMMAND ${PROBE} ${png} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE lines ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot count the colours of ${png}: ${err}")
  endif()
  string(REGEX MATCHALL "(^|\n)[0-9]+" found "${lines}")
  set(counts "")
  foreach(f IN LISTS found)
    string(STRIP "${f}" f)
    list(APPEND counts ${f})
  endforeach()
  set(${out_var} ${counts} PARENT_SCOPE)
endfunction()
