# Sources are found by pattern so that a new file needs no build edit:
#   name.cpp        library code
#   name_test.cpp   GoogleTest cases, one test binary per top-level folder
#   name_bench.cpp  Google Benchmark cases (bench/ and beside the code)
#   name_fuzz.cpp   libFuzzer targets, one executable each

function(sa_collect_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  list(FILTER result EXCLUDE REGEX "_(test|bench|fuzz)\\.cpp$")
  list(FILTER result EXCLUDE REGEX "/testing/")
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

function(sa_collect_suffix out_var suffix)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*_${suffix}.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Types register themselves from their own files, so executables take every
# object of the engine and game archives, referenced or not. The archives are
# also linked normally, which then adds nothing but their dependencies.
function(sa_link_whole target)
  # One option group for every archive: CMake de-duplicates repeated link
  # options, which silently dropped the second "--whole-archive" and with it
  # every object of the later archives that nothing referenced.
  set(archives "")
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        string(APPEND archives " \"$<TARGET_FILE:${lib}>\"")
        add_dependencies(${target} ${lib})
      endif()
    endif()
  endforeach()
  if(archives)
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${archives} -Wl,--no-whole-archive")
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# One test binary for a top-level folder, registered with CTest case by case.
function(sa_add_test_binary name dir)
  sa_collect_suffix(tests test ${dir})
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE engine_testing GTest::gmock)
  sa_link_whole(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_MODE PRE_TEST
    # Mesa's rasteriser threads also from the environment: under ctest the
    # setting made in the tests' main is not always seen in time.
    PROPERTIES ENVIRONMENT "SA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "LP_NUM_THREADS=set:0")
endfunction()

function(sa_add_fuzz_targets dir)
  if(NOT SA_BUILD_FUZZ)
    return()
  endif()
  sa_collect_suffix(targets fuzz ${dir})
  foreach(src IN LISTS targets)
    get_filename_component(base ${src} NAME_WE)
    add_executable(${base} ${src})
    sa_link_whole(${base} ${ARGN})
    target_link_options(${base} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${base} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
endfunction()
