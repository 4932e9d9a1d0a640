# Runs the program once as a script would: standard input from a file, the
# given arguments, and the whole standard output compared byte for byte with
# the expected transcript. Standard error must stay empty, the exit status 0.
#
#   cmake -DPROGRAM=... -DINPUT=x.in -DEXPECTED=x.out -DACTUAL=x.actual
#         [-DARGS=a;b] -P run_session.cmake
foreach(var PROGRAM INPUT EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_session.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${PROGRAM} ${ARGS}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 20)

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "standard error was not empty:\n${errors}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
  RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "the output differs from ${EXPECTED}; it is in ${ACTUAL}")
endif()
