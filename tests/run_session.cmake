# Runs the program once as a script would: standard input from a file, the
# given arguments, and the whole standard output compared byte for byte with
# the expected transcript. Standard error must stay empty, the exit status 0.
#
#   cmake -DPROGRAM=... -DINPUT=x.in -DEXPECTED=x.out -DACTUAL=x.actual
#         [-DARGS=a;b] [-DEMULATOR=command;arg...] [-DWORKING_DIRECTORY=dir]
#         -P run_session.cmake
#
# EMULATOR, a command and its arguments, runs a program built for another
# host. INPUT and EXPECTED have the line ends of that host: on Windows the
# tests play copies of the transcripts with CR LF (see transcripts.cmake).
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM INPUT EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_session.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT WORKING_DIRECTORY)
  set(WORKING_DIRECTORY .)
endif()
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${ARGS}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${ACTUAL}
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 20)

# What a reader of a failure needs beside the reason: what the program (or
# the emulator) wrote on standard error, and the end of its output.
function(session_failed reason)
  set(tail "")
  if(EXISTS ${ACTUAL})
    file(READ ${ACTUAL} output)
    string(LENGTH "${output}" length)
    if(length GREATER 600)
      math(EXPR start "${length} - 600")
      string(SUBSTRING "${output}" ${start} -1 output)
      set(output "...${output}")
    endif()
    string(REPLACE "\r" "" output "${output}")
    set(tail "${output}")
  endif()
  message(NOTICE "--- standard error:\n${errors}\n"
    "--- end of standard output (all of it in ${ACTUAL}):\n${tail}\n---")
  message(FATAL_ERROR "${reason}")
endfunction()

if(NOT status STREQUAL "0")
  session_failed("exit status ${status}, expected 0")
endif()
if(NOT errors STREQUAL "")
  session_failed("standard error was not empty")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
  RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  session_failed("the output differs from ${EXPECTED}")
endif()
