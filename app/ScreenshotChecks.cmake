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
