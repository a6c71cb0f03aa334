include(GoogleTest)

# kadrum_test_suite(NAME LINK lib... [LABELS label...]): one test program of
# every .cpp file of the current folder; each test case becomes a ctest test.
# Window tests take the label "window" and run under xvfb-run.
function(kadrum_test_suite name)
  cmake_parse_arguments(ARG "" "" "LINK;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Window tests carry the leak suppressions of the desktop libraries.
  if("window" IN_LIST ARG_LABELS)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/WindowLeakSuppressions.cpp)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} kadrum_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KADRUM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KADRUM_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}"
    DISCOVERY_TIMEOUT 60)
endfunction()
