# How every test of the build is registered: ruxo_test, below.
include(GoogleTest)
find_program(RUXO_BASH bash REQUIRED)

# ruxo_test(NAME name LABEL label [TOOLS var package...]
#           [PROPERTIES property value...] COMMAND command...)
# ruxo_test(GTEST target LABEL label)
# The first form is one test; the second, each GoogleTest test of the
# program TARGET, listed when ctest runs them in a cross build, when the
# program is built otherwise. Every test carries a label, so that a group
# can be left out (ctest -LE package). TOOLS are the variables of the
# tools the test needs, each with its Debian package: without one of them
# the test stays registered, says what is missing and reports itself
# skipped, so that ctest lists it as not run.
set(RUXO_SKIPPED 77)
function(ruxo_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;GTEST;LABEL" "TOOLS;PROPERTIES;COMMAND")
  if(arg_GTEST)
    # Listing them may be the first run of wine in a fresh build folder,
    # which makes the wine prefix first: hence the long time allowed.
    gtest_discover_tests(${arg_GTEST} DISCOVERY_TIMEOUT 300 PROPERTIES LABELS ${arg_LABEL})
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
    endif()
  endwhile()
  if(missing)
    list(JOIN missing ", " missing)
    set(arg_COMMAND ${RUXO_BASH} -c "echo 'Not run: no ${missing}' && exit ${RUXO_SKIPPED}")
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES
    LABELS ${arg_LABEL} SKIP_RETURN_CODE ${RUXO_SKIPPED} ${arg_PROPERTIES})
endfunction()
