# Runs the program once as a script would: standard input from a file, the
# given arguments, and the whole standard output compared byte for byte with
# the expected transcript. Standard error must stay empty, the exit status 0.
#
#   cmake -DPROGRAM=... -DINPUT=x.in -DEXPECTED=x.out -DACTUAL=x.actual
#         [-DARGS=a;b] [-DEMULATOR=wine] [-DLINE_BREAKS=CRLF]
#         [-DINPUT_LINE_BREAKS=LF] [-DWORKING_DIRECTORY=dir]
#         -P run_session.cmake
#
# EMULATOR runs a program built for another host. With LINE_BREAKS=CRLF the
# session is played as on Windows: every line feed of the input is typed as
# CR LF, and every line feed of the expected transcript is expected as CR LF;
# INPUT_LINE_BREAKS=LF keeps the input's line feeds as they are.
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM INPUT EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_session.cmake needs -D${var}=...")
  endif()
endforeach()

# Copies file beside ACTUAL with its line feeds turned into CR LF, and sets
# var to the copy's name.
function(to_crlf var file)
  file(READ ${file} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  get_filename_component(name ${file} NAME)
  set(crlf_file ${ACTUAL}.${name}.crlf)
  file(WRITE ${crlf_file} "${text}")
  set(${var} ${crlf_file} PARENT_SCOPE)
endfunction()

if(LINE_BREAKS STREQUAL "CRLF")
  if(NOT INPUT_LINE_BREAKS STREQUAL "LF")
    to_crlf(INPUT ${INPUT})
  endif()
  to_crlf(EXPECTED ${EXPECTED})
endif()

if(NOT WORKING_DIRECTORY)
  set(WORKING_DIRECTORY .)
endif()
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${ACTUAL}
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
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
