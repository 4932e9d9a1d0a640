# Makes the package of a build, unpacks it into a fresh folder as an
# installation would, checks that it holds what it should, and runs the
# program found inside it through one whole session.
#
#   cmake -DCPACK_CONFIG=build/CPackConfig.cmake -DGENERATOR=DEB|ZIP
#         -DWORK=dir -DSESSION=sessions/NAME [-DEMULATOR=wine]
#         [-DLINE_BREAKS=CRLF] -P run_package.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CPACK_CONFIG GENERATOR WORK SESSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_package.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CPACK_CONFIG} -G ${GENERATOR} -B ${WORK}
  OUTPUT_VARIABLE cpack_output
  ERROR_VARIABLE cpack_output
  RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "cpack failed:\n${cpack_output}")
endif()

if(GENERATOR STREQUAL "DEB")
  file(GLOB package ${WORK}/*.deb)
  # dpkg -x unpacks as dpkg would install, without touching the system.
  execute_process(COMMAND dpkg-deb -x ${package} ${WORK}/root RESULT_VARIABLE status)
  set(program ${WORK}/root/usr/bin/ruxo)
  set(expected_files usr/bin/ruxo usr/share/man/man1/ruxo.1.gz)
elseif(GENERATOR STREQUAL "ZIP")
  file(GLOB package ${WORK}/*.zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package}
                  WORKING_DIRECTORY ${WORK}/root RESULT_VARIABLE status)
  get_filename_component(top ${package} NAME_WLE)
  set(program ${WORK}/root/${top}/bin/ruxo.exe)
  set(expected_files ${top}/bin/ruxo.exe ${top}/README.md)
else()
  message(FATAL_ERROR "unknown GENERATOR ${GENERATOR}")
endif()
if(status)
  message(FATAL_ERROR "could not unpack ${package}")
endif()

file(GLOB_RECURSE unpacked RELATIVE ${WORK}/root ${WORK}/root/*)
foreach(expected ${expected_files})
  if(NOT expected IN_LIST unpacked)
    message(FATAL_ERROR "${package} lacks ${expected}; it holds: ${unpacked}")
  endif()
endforeach()
message(STATUS "${package} holds: ${unpacked}")

execute_process(
  COMMAND ${CMAKE_COMMAND}
    "-DEMULATOR=${EMULATOR}"
    -DPROGRAM=${program}
    -DINPUT=${SESSION}.in
    -DEXPECTED=${SESSION}.out
    -DACTUAL=${WORK}/session.actual
    -DLINE_BREAKS=${LINE_BREAKS}
    -P ${CMAKE_CURRENT_LIST_DIR}/run_session.cmake
  RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the packaged program failed the session ${SESSION}")
endif()
