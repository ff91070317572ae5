# Runs the game headless for 600 frames with the null audio device and checks
# that the capture holds 10 s of 48 kHz stereo float: a 44-byte header and
# 480000 frames of 8 bytes.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${APP} --headless --frames 600 --audio-capture ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "snake-arena exited with ${rc}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no capture at ${OUT}")
endif()
file(SIZE ${OUT} size)
if(NOT size EQUAL 3840044)
  message(FATAL_ERROR "${OUT} has ${size} bytes, expected 3840044 (10 s of 48 kHz stereo float)")
endif()
file(READ ${OUT} head LIMIT 36 HEX)
# "RIFF" ... "WAVE" "fmt " 16, format 3 (float), 2 channels, 48000 Hz
if(NOT head MATCHES "^52494646........57415645666d7420100000000300020080bb0000")
  message(FATAL_ERROR "${OUT} is not a 48 kHz stereo float WAV (${head})")
endif()
