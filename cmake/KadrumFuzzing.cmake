# The fuzz build (KADRUM_FUZZ, clang): each target is a libFuzzer program
# ${CMAKE_BINARY_DIR}/fuzz/NAME with its seed folder
# ${CMAKE_BINARY_DIR}/fuzz/seeds/NAME, which scripts/fuzz.sh runs. The names
# of all targets are listed in ${CMAKE_BINARY_DIR}/fuzz/targets.txt.

set(KADRUM_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)

# kadrum_fuzz_target(NAME SOURCE [LINK lib...] [SEEDS file...] [DEPENDS target...]):
# the seeds are the files of fuzz/corpus/NAME/ and the SEEDS files (test
# fixtures, regression inputs, files the build makes: DEPENDS names the
# targets that make them).
function(kadrum_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LINK;SEEDS;DEPENDS" ${ARGN})
  set(target kadrum_fuzz_${name})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE kadrum_fuzz_support ${ARG_LINK})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${KADRUM_FUZZ_DIR})

  file(GLOB corpus CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}/*)
  set(seeds ${corpus} ${ARG_SEEDS})
  if(NOT seeds)
    message(FATAL_ERROR "fuzz target ${name} has no seeds")
  endif()
  set(folder ${KADRUM_FUZZ_DIR}/seeds/${name})
  set(stamp ${KADRUM_FUZZ_DIR}/seeds/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${seeds} ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${seeds}
    COMMENT "Seeds of the fuzz target ${name}"
    VERBATIM)
  add_custom_target(${target}_seeds ALL DEPENDS ${stamp})
  if(ARG_DEPENDS)
    add_dependencies(${target}_seeds ${ARG_DEPENDS})
  endif()
  add_dependencies(${target} ${target}_seeds)
  set_property(GLOBAL APPEND PROPERTY KADRUM_FUZZ_TARGETS ${name})
endfunction()

# Writes targets.txt; called once after the last target.
function(kadrum_fuzz_list_targets)
  get_property(names GLOBAL PROPERTY KADRUM_FUZZ_TARGETS)
  list(JOIN names "\n" text)
  file(WRITE ${KADRUM_FUZZ_DIR}/targets.txt "${text}\n")
endfunction()
