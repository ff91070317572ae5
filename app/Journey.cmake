# The player's journey (content/scripts/journey.txt) headless, through the
# game's --script runner:
#   MODE=journey  at 1280x720 and 720x1280: every step passes, its dumps are
#                 written, the screenshots have the run's size; at 1280x720 a
#                 second run with the same seed writes the same dumps byte
#                 for byte; the profile of each step is checked (RULES below)
#   MODE=kill     at 1280x720: for every step, the journey up to the end of
#                 that step, then the runner's abrupt exit (no clean-up, no
#                 save), then a new start: the profile read back keeps the
#                 horns, skin, hat, level, best and streak the step's dump had
# Arguments: APP, JOURNEY, OUT, MODE; SEED (default 41).
if(NOT DEFINED SEED)
  set(SEED 41)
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

# The profile field a step's dump must show: STEP FIELD VALUE.
set(RULES
  "02 bestScore 0"
  "04 bestScore 450"
  "05 bestScore 450"
  "06 bestScore 520"
  "07 bestScore 520")

function(check_profile dir step)
  file(READ ${dir}/${step}-profile.json profile)
  foreach(rule IN LISTS RULES)
    string(REPLACE " " ";" parts "${rule}")
    list(GET parts 0 rule_step)
    list(GET parts 1 field)
    list(GET parts 2 want)
    if(rule_step STREQUAL step)
      string(JSON got GET "${profile}" ${field})
      if(NOT got STREQUAL want)
        message(FATAL_ERROR "step ${step} in ${dir}: the profile's ${field} is ${got}, not ${want}")
      endif()
    endif()
  endforeach()
endfunction()

if(MODE STREQUAL "journey")
  foreach(size 1280x720 720x1280)
    run_game(${OUT}/${size} ${size} ${JOURNEY} 0)
    foreach(step IN LISTS steps)
      foreach(kind states profile events)
        if(NOT EXISTS ${OUT}/${size}/${step}-${kind}.json)
          message(FATAL_ERROR "no ${step}-${kind}.json at ${size}")
        endif()
      endforeach()
      check_profile(${OUT}/${size} ${step})
    endforeach()
    foreach(line IN LISTS lines)
      if(line MATCHES "^screenshot ([a-z]+)\\.png$")
        set(shot ${OUT}/${size}/${CMAKE_MATCH_1}.png)
        file(READ ${shot} head LIMIT 24 HEX)
        string(SUBSTRING "${head}" 32 8 w)
        string(SUBSTRING "${head}" 40 8 h)
        math(EXPR w "0x${w}")
        math(EXPR h "0x${h}")
        if(NOT "${w}x${h}" STREQUAL "${size}")
          message(FATAL_ERROR "${shot} is ${w}x${h}")
        endif()
      endif()
    endforeach()
  endforeach()
  # The same seed again: the same dumps.
  run_game(${OUT}/repeat 1280x720 ${JOURNEY} 0)
  file(GLOB dumps RELATIVE ${OUT}/1280x720 ${OUT}/1280x720/*.json)
  foreach(dump IN LISTS dumps)
    file(READ ${OUT}/1280x720/${dump} first)
    file(READ ${OUT}/repeat/${dump} second)
    if(NOT first STREQUAL second)
      message(FATAL_ERROR "${dump} differs between two runs with seed ${SEED}")
    endif()
  endforeach()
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
      set(dir ${OUT}/step-${step})
      file(MAKE_DIRECTORY ${dir})
      file(WRITE ${dir}/killed.script "${prefix}exit abrupt 3\n")
      run_game(${dir} 1280x720 ${dir}/killed.script 3)
      run_game(${dir} 1280x720 ${resume} 0)
      file(READ ${dir}/${step}-profile.json before)
      file(READ ${dir}/resumed-profile.json after)
      foreach(field numHorns skin hatId level bestScore playConsequentDays)
        string(JSON was GET "${before}" ${field})
        string(JSON now GET "${after}" ${field})
        if(NOT was STREQUAL now)
          message(FATAL_ERROR "killed after step ${step}: ${field} was ${was}, after a new start ${now}")
        endif()
      endforeach()
    endif()
  endforeach()
else()
  message(FATAL_ERROR "MODE is journey or kill, not '${MODE}'")
endif()
