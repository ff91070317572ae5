# The player's journey (content/scripts/journey.txt) headless, through the
# game's --script runner:
#   MODE=journey  at each of SIZES: every step passes, its dumps are
#                 written, the screenshots have the run's size; at 1280x720 a
#                 second run with the same seed writes the same dumps byte
#                 for byte; each step's top state, profile, game events and
#                 clips heard are checked (STEPS_SHOW below)
#   MODE=kill     at 1280x720: for every step (or STEP), the journey up to the end of
#                 that step, then the runner's abrupt exit (no clean-up, no
#                 save), then a new start: the profile read back keeps the
#                 horns, skin, hat, level, best and streak the step's dump had
# Arguments: APP, JOURNEY, OUT, MODE; SEED (default 41); for journey, SIZES
# (default both) and REPEAT (default ON: the repeat run at 1280x720, which
# SIZES must then hold); for kill, STEP (default every step).
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ScreenshotChecks.cmake)
if(NOT DEFINED SEED)
  set(SEED 41)
endif()
if(NOT DEFINED SIZES)
  set(SIZES 1280x720 720x1280)
endif()
if(NOT DEFINED REPEAT)
  set(REPEAT ON)
endif()
if(REPEAT AND NOT "1280x720" IN_LIST SIZES)
  message(FATAL_ERROR "the repeat run compares against the 1280x720 run: SIZES must hold 1280x720")
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(STRINGS ${JOURNEY} lines)

function(run_game dir size script expected_rc)
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${APP} --headless --screen ${size}
            --seed ${SEED} --data-dir ${dir}/data --cache-dir ${dir}/cache --script ${script} --script-out ${dir}
    RESULT_VARIABLE rc OUTPUT_FILE ${dir}/out.log ERROR_FILE ${dir}/err.log)
  if(NOT rc EQUAL ${expected_rc})
    file(STRINGS ${dir}/out.log failed REGEX "\\[Script\\]|^E ")
    message(FATAL_ERROR "${script} at ${size} exited with ${rc}, not ${expected_rc}:\n${failed}")
  endif()
endfunction()

# The step numbers in order, from the "log step-end-NN" lines.
set(steps)
foreach(line IN LISTS lines)
  if(line MATCHES "^log step-end-([0-9]+)$")
    list(APPEND steps ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH steps step_count)
if(step_count EQUAL 0)
  message(FATAL_ERROR "${JOURNEY} has no steps")
endif()

# What each step's dumps must show, one line a step:
#   STEP TOP BEST PLAYS HORNS DAY STARTS ENDS MUSIC
# the top state; the profile's bestScore, numPlays (one more per cleaned-up
# session: the play state replaced by the revived one, by the game-over menu,
# by the main menu), numHorns and playConsequentDays (the daily reward's next
# day); the recorded "game" progression events with status Start and Complete;
# the clips heard (the audio dump), comma-separated, "-" for silence, "*" not
# checked (in play the music is the montage's random pick). The menus' music:
# the main menu's theme; the game-over menu's violin; none once the daily
# reward's popup opens (the menu stops its theme for it); after the claim the
# popup's own tune, and the main menu, back from a claim, starts no theme.
set(STEPS_SHOW
  "01 MainMenu 0 0 0 0 0 0 music/krax_main_menu.ogg"
  "02 MainMenu 0 0 0 0 0 0 music/krax_main_menu.ogg"
  "03 GameplayState 0 0 0 0 1 0 *"
  "04 RevivePopup 450 0 0 0 1 0 *"
  "05 GameplayState 450 1 0 0 2 1 *"
  "06 RevivePopup 520 1 0 0 2 1 *"
  "07 GameOverMenu 520 2 0 0 2 2 sounds/krax_violin.ogg"
  "08 GameplayState 520 2 0 0 3 2 *"
  "09 GameplayState 520 2 0 0 3 2 *"
  "10 DailyRewardPopup 520 3 0 0 3 3 -"
  "11 MainMenu 520 3 5 1 3 3 music/krax_daily_reward.ogg")

# What a kill must keep, as paths into the profile dump ("a/b" is key b of
# object a): the horns, the skin, the hat, the player level, the best length
# and the streaks (the daily reward's next day and the days played in a row).
set(KEPT
  numHorns skin hatId sharedVariables/PlayerLevel bestScore playConsequentDays sharedVariables/PlayedConsecutiveDays)

# OUT = the value at PATH ("a/b") of the JSON text; a missing key fails.
function(json_field out json path)
  string(REPLACE "/" ";" keys "${path}")
  string(JSON value ERROR_VARIABLE error GET "${json}" ${keys})
  if(error)
    message(FATAL_ERROR "the dump has no ${path}: ${error}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_equal what got want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what} is ${got}, not ${want}")
  endif()
endfunction()

function(check_step dir step)
  set(row "")
  foreach(line IN LISTS STEPS_SHOW)
    if(line MATCHES "^${step} ")
      set(row "${line}")
    endif()
  endforeach()
  if(row STREQUAL "")
    message(FATAL_ERROR "step ${step} has no line in STEPS_SHOW")
  endif()
  string(REPLACE " " ";" want "${row}")
  list(GET want 1 top)
  file(READ ${dir}/${step}-states.json states)
  json_field(got "${states}" top)
  expect_equal("step ${step} in ${dir}: the top state" "${got}" "${top}")
  file(READ ${dir}/${step}-profile.json profile)
  set(index 2)
  foreach(field bestScore numPlays numHorns playConsequentDays)
    list(GET want ${index} value)
    json_field(got "${profile}" ${field})
    expect_equal("step ${step} in ${dir}: the profile's ${field}" "${got}" "${value}")
    math(EXPR index "${index} + 1")
  endforeach()
  # The dump is pretty-printed, one key a line: the progression's name, then its fields.
  file(READ ${dir}/${step}-events.json events)
  string(REGEX MATCHALL "\"name\": \"game\",[ \n]*\"fields\": {[ \n]*\"status\": \"Start\"" found "${events}")
  list(LENGTH found starts)
  string(REGEX MATCHALL "\"name\": \"game\",[ \n]*\"fields\": {[ \n]*\"status\": \"Complete\"" found "${events}")
  list(LENGTH found ends)
  list(GET want 6 value)
  expect_equal("step ${step} in ${dir}: the games started" "${starts}" "${value}")
  list(GET want 7 value)
  expect_equal("step ${step} in ${dir}: the games ended" "${ends}" "${value}")
  list(GET want 8 music)
  if(NOT music STREQUAL "*")
    file(READ ${dir}/${step}-audio.json audio)
    string(JSON count LENGTH "${audio}" playing)
    set(heard "")
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON clip GET "${audio}" playing ${i})
        list(APPEND heard "${clip}")
      endforeach()
    endif()
    list(JOIN heard "," heard)
    if(heard STREQUAL "")
      set(heard "-")
    endif()
    expect_equal("step ${step} in ${dir}: the clips heard" "${heard}" "${music}")
  endif()
endfunction()

if(DEFINED STEP AND NOT STEP IN_LIST steps)
  message(FATAL_ERROR "${JOURNEY} has no step ${STEP} (steps: ${steps})")
endif()

if(MODE STREQUAL "journey")
  foreach(size IN LISTS SIZES)
    run_game(${OUT}/${size} ${size} ${JOURNEY} 0)
    foreach(step IN LISTS steps)
      foreach(kind states profile events audio)
        if(NOT EXISTS ${OUT}/${size}/${step}-${kind}.json)
          message(FATAL_ERROR "no ${step}-${kind}.json at ${size}")
        endif()
      endforeach()
      check_step(${OUT}/${size} ${step})
    endforeach()
    foreach(line IN LISTS lines)
      if(line MATCHES "^screenshot ([a-z]+)\\.png$")
        set(shot ${OUT}/${size}/${CMAKE_MATCH_1}.png)
        expect_png_size(${shot} ${size})
      endif()
    endforeach()
  endforeach()
  # The same seed again: the same dumps.
  if(REPEAT)
    run_game(${OUT}/repeat 1280x720 ${JOURNEY} 0)
    file(GLOB dumps RELATIVE ${OUT}/1280x720 ${OUT}/1280x720/*.json)
    foreach(dump IN LISTS dumps)
      file(READ ${OUT}/1280x720/${dump} first)
      file(READ ${OUT}/repeat/${dump} second)
      if(NOT first STREQUAL second)
        message(FATAL_ERROR "${dump} differs between two runs with seed ${SEED}")
      endif()
    endforeach()
  endif()
elseif(MODE STREQUAL "kill")
  set(prefix "")
  set(index 0)
  set(resume ${OUT}/resume.script)
  # A new start: the loading steps read the files back; no menu is waited for
  # (a due daily reward may lie on top of it).
  file(WRITE ${resume} "wait frames 600\ndump profile resumed-profile.json\n")
  foreach(line IN LISTS lines)
    string(APPEND prefix "${line}\n")
    if(line MATCHES "^log step-end-([0-9]+)$")
      set(step ${CMAKE_MATCH_1})
      if(DEFINED STEP AND NOT step STREQUAL STEP)
        continue()
      endif()
      set(dir ${OUT}/step-${step})
      file(MAKE_DIRECTORY ${dir})
      file(WRITE ${dir}/killed.script "${prefix}exit abrupt 3\n")
      run_game(${dir} 1280x720 ${dir}/killed.script 3)
      run_game(${dir} 1280x720 ${resume} 0)
      file(READ ${dir}/${step}-profile.json before)
      file(READ ${dir}/resumed-profile.json after)
      foreach(field IN LISTS KEPT)
        json_field(was "${before}" ${field})
        json_field(now "${after}" ${field})
        if(NOT was STREQUAL now)
          message(FATAL_ERROR "killed after step ${step}: ${field} was ${was}, after a new start ${now}")
        endif()
      endforeach()
    endif()
  endforeach()
else()
  message(FATAL_ERROR "MODE is journey or kill, not '${MODE}'")
endif()
