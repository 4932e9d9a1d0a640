# How every test of the build is registered: ruxo_test, below.
include(GoogleTest)

# ruxo_test(NAME name LABEL label [TOOLS var package...]
#           [PROPERTIES property value...] COMMAND command...)
# ruxo_test(GTEST target LABEL label)
# The first form is one test; the second, each GoogleTest test of the
# program TARGET, read from its sources in a cross build, listed by the
# program once built otherwise. Every test carries a label, so that a group
# can be left out (ctest -LE lint). TOOLS are the variables of the tools
# the test needs, each with its Debian package: without one of them the
# test stays registered, says what is missing and reports itself skipped,
# so that ctest lists it as not run; configuring names it too
# (ruxo_report_missing_tools), which stops instead under
# RUXO_REQUIRE_CHECK_TOOLS. Every test requires the fixtures named in
# RUXO_TEST_FIXTURES (wine's, in a Windows build: see wine.cmake), and
# has a time limit, five minutes unless its PROPERTIES set TIMEOUT, so
# that a test that hangs (under wine above all) ends rather than holds
# the build.
set(RUXO_SKIPPED 77)
function(ruxo_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;GTEST;LABEL" "TOOLS;PROPERTIES;COMMAND")
  if(arg_GTEST)
    set(fixtures "")
    if(RUXO_TEST_FIXTURES)
      set(fixtures FIXTURES_REQUIRED "${RUXO_TEST_FIXTURES}")
    endif()
    # A cross build's program would list its tests under the emulator:
    # in the build, or when ctest reads the tests, before any fixture has
    # run, so that wine would make its prefix and start its system
    # processes outside the fixture that ends them. Its tests are read
    # from the sources instead: a TEST_P is one test, of all its values.
    if(CMAKE_CROSSCOMPILING)
      gtest_add_tests(TARGET ${arg_GTEST} TEST_LIST tests)
      set_tests_properties(${tests} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300 ${fixtures})
    else()
      gtest_discover_tests(${arg_GTEST} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 300 ${fixtures})
    endif()
    return()
  endif()
  set(missing "")
  while(arg_TOOLS)
    list(POP_FRONT arg_TOOLS var package)
    if(NOT ${var})
      string(REGEX REPLACE "^RUXO_" "" tool "${var}")
      string(TOLOWER "${tool}" tool)
      string(REPLACE "_" "-" tool "${tool}")
      list(APPEND missing "${tool} (Debian package ${package})")
      set_property(GLOBAL APPEND PROPERTY RUXO_MISSING_TOOLS "${tool} (${package})")
      set_property(GLOBAL APPEND PROPERTY "RUXO_SKIPPED_FOR ${tool} (${package})" ${arg_NAME})
    endif()
  endwhile()
  if(missing)
    list(JOIN missing ", " missing)
    set(arg_COMMAND ${RUXO_BASH} -c "echo 'Not run: no ${missing}' && exit ${RUXO_SKIPPED}")
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES
    LABELS ${arg_LABEL} SKIP_RETURN_CODE ${RUXO_SKIPPED} TIMEOUT 300 ${arg_PROPERTIES})
  # Appended, for PROPERTIES may name fixtures of the test's own.
  if(RUXO_TEST_FIXTURES)
    set_property(TEST ${arg_NAME} APPEND PROPERTY FIXTURES_REQUIRED ${RUXO_TEST_FIXTURES})
  endif()
endfunction()

# One line, once every test is registered, naming each tool that a check
# needs and configuring did not find, with the checks it skips; an error
# under RUXO_REQUIRE_CHECK_TOOLS.
function(ruxo_report_missing_tools)
  get_property(tools GLOBAL PROPERTY RUXO_MISSING_TOOLS)
  if(NOT tools)
    return()
  endif()
  list(REMOVE_DUPLICATES tools)
  set(report "")
  foreach(tool IN LISTS tools)
    get_property(tests GLOBAL PROPERTY "RUXO_SKIPPED_FOR ${tool}")
    list(JOIN tests ", " tests)
    list(APPEND report "${tool}: ${tests}")
  endforeach()
  list(JOIN report "; " report)
  if(RUXO_REQUIRE_CHECK_TOOLS)
    message(FATAL_ERROR "Not found, and RUXO_REQUIRE_CHECK_TOOLS is on: ${report}")
  endif()
  message(STATUS "Not found, so these checks report themselves skipped: ${report}")
endfunction()
