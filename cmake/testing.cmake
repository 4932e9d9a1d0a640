# How every test of the build is registered: ruxo_test, below; and, for
# a cross build, how its programs run (cmake/wine.cmake).
include(GoogleTest)
# The folder the tests play the transcripts' copies from, which the test
# sessions.copied fills (tests/transcripts.cmake); cached, for the checks
# of the packages.
set(RUXO_PLAYED_SESSIONS ${PROJECT_BINARY_DIR}/tests/sessions
    CACHE INTERNAL "The transcripts' copies this build's tests play")

# ruxo_test(NAME name LABEL label [PROPERTIES property value...]
#           COMMAND command...)
# ruxo_test(GTEST target LABEL label)
# The first form is one test; the second, each GoogleTest test of the
# program TARGET, read from its sources in a cross build, listed by the
# program when ctest runs otherwise, so that building runs no test. Every
# test carries a label, so that a group can be left out (ctest -LE doc),
# requires the fixtures named in RUXO_TEST_FIXTURES (wine's, in a Windows
# build), and has a time limit, five minutes unless its PROPERTIES set
# TIMEOUT, so that a test that hangs (under wine above all) ends rather
# than holds the build.
function(ruxo_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;GTEST;LABEL" "PROPERTIES;COMMAND")
  set(fixtures "")
  if(RUXO_TEST_FIXTURES)
    set(fixtures FIXTURES_REQUIRED "${RUXO_TEST_FIXTURES}")
  endif()
  if(arg_GTEST)
    # A cross build's program would list its tests under the emulator,
    # before any fixture has run, so that wine would start its system
    # processes outside the fixture that ends them. Its tests are read
    # from the sources instead: a TEST_P is one test, of all its values.
    if(CMAKE_CROSSCOMPILING)
      gtest_add_tests(TARGET ${arg_GTEST} TEST_LIST tests)
      set_tests_properties(${tests} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300 ${fixtures})
    else()
      gtest_discover_tests(${arg_GTEST} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300 ${fixtures})
    endif()
    return()
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300 ${arg_PROPERTIES})
  # Appended, for PROPERTIES may name fixtures of the test's own.
  if(RUXO_TEST_FIXTURES)
    set_property(TEST ${arg_NAME} APPEND PROPERTY FIXTURES_REQUIRED ${RUXO_TEST_FIXTURES})
  endif()
endfunction()

if(CMAKE_CROSSCOMPILING AND WIN32)
  include(cmake/wine.cmake)
endif()
