# One package of a build, as a user meets it:
#
#   cmake -DPACKAGES=dir -DKIND=DEB|TGZ|ZIP -DWORK=dir -DSESSION=sessions/NAME
#         [-DEMULATOR=command;arg...] [-DHARDENED=ON] [-DPE_CHECK=command]
#         -P run_package.cmake
#
# unpacks the package of that kind, found in PACKAGES, into WORK/root as
# an installation would, checks that it holds what it should, and runs the
# program found inside it through one whole session (SESSION.in and .out,
# with the line ends the program writes). HARDENED: the Linux program is
# checked as a packager would, position independent and all its
# relocations read-only before main, with no interpreter for the static
# one. PE_CHECK, for the .zip, is check_windows_program.py with all its
# arguments but the program: it reads the packaged ruxo.exe back as
# Windows would.
cmake_minimum_required(VERSION 3.25)

foreach(var PACKAGES KIND WORK SESSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_package.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)

if(KIND STREQUAL "DEB")
  file(GLOB package ${PACKAGES}/ruxo_*.deb)
  # dpkg -x unpacks as dpkg would install, without touching the system.
  execute_process(COMMAND dpkg-deb -x ${package} ${WORK}/root RESULT_VARIABLE status)
  set(program ${WORK}/root/usr/bin/ruxo)
  set(lister dpkg-deb --contents ${package})
  set(expected_files usr/bin/ruxo usr/share/man/man1/ruxo.1.gz usr/share/man/it/man1/ruxo.1.gz
      usr/share/doc/ruxo/copyright usr/share/doc/ruxo/changelog.gz usr/share/doc/ruxo/README.md.gz
      usr/share/doc/ruxo/ruxo-misure.svg
      usr/share/applications/ruxo.desktop usr/share/icons/hicolor/scalable/apps/ruxo.svg
      usr/share/lintian/overrides/ruxo)
elseif(KIND STREQUAL "TGZ")
  file(GLOB package ${PACKAGES}/*.tar.gz)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package}
                  WORKING_DIRECTORY ${WORK}/root RESULT_VARIABLE status)
  set(lister tar --list --verbose --file=${package})
  string(REGEX REPLACE "\\.tar\\.gz$" "" top "${package}")
  get_filename_component(top ${top} NAME)
  set(program ${WORK}/root/${top}/bin/ruxo)
  set(expected_files ${top}/bin/ruxo ${top}/share/man/man1/ruxo.1
      ${top}/share/man/it/man1/ruxo.1 ${top}/README.md ${top}/ruxo-misure.svg ${top}/LICENSE)
elseif(KIND STREQUAL "ZIP")
  file(GLOB package ${PACKAGES}/*.zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package}
                  WORKING_DIRECTORY ${WORK}/root RESULT_VARIABLE status)
  get_filename_component(top ${package} NAME_WLE)
  set(program ${WORK}/root/${top}/ruxo.exe)
  set(expected_files ${top}/ruxo.exe ${top}/LICENSE.txt ${top}/LEGGIMI.txt ${top}/ruxo-misure.svg)
else()
  message(FATAL_ERROR "unknown KIND ${KIND}")
endif()
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${PACKAGES} holds ${count} packages of kind ${KIND}: ${package}")
endif()
if(status)
  message(FATAL_ERROR "could not unpack ${package}")
endif()

# Every folder 0755 and every file 0644 (0755 the program), owned by
# root, whatever the umask it was made under.
if(lister)
  execute_process(COMMAND ${lister} OUTPUT_VARIABLE contents)
  string(REGEX REPLACE "(^|\n)(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) (root/root|0/0) [^\n]*" ""
         wrong "${contents}")
  if(NOT contents OR wrong MATCHES "[^\n]")
    message(FATAL_ERROR "${package} holds files or folders of other modes or owners:\n${contents}")
  endif()
endif()

file(GLOB_RECURSE unpacked RELATIVE ${WORK}/root ${WORK}/root/*)
list(SORT expected_files)
list(SORT unpacked)
if(NOT unpacked STREQUAL expected_files)
  message(FATAL_ERROR "${package} holds: ${unpacked}\nexpected: ${expected_files}")
endif()

if(KIND STREQUAL "ZIP")
  # Windows users read these in Notepad: CR LF line ends throughout.
  foreach(text LICENSE.txt LEGGIMI.txt)
    file(READ ${WORK}/root/${top}/${text} content HEX)
    string(REGEX MATCHALL ".." bytes "${content}")
    set(previous "")
    foreach(byte IN LISTS bytes)
      if((byte STREQUAL "0a") AND NOT (previous STREQUAL "0d") OR
         (previous STREQUAL "0d") AND NOT (byte STREQUAL "0a"))
        message(FATAL_ERROR "${text} has line ends other than CR LF")
      endif()
      set(previous ${byte})
    endforeach()
    if(NOT previous STREQUAL "0a")
      message(FATAL_ERROR "${text} does not end with a line end")
    endif()
  endforeach()
  if(PE_CHECK)
    execute_process(COMMAND ${PE_CHECK} ${program}
                    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
    if(status)
      message(FATAL_ERROR "${program}:\n${report}")
    endif()
  endif()
endif()

if(HARDENED AND NOT KIND STREQUAL "ZIP")
  execute_process(COMMAND readelf --wide --file-header --program-headers --dynamic
                          ${program}
                  OUTPUT_VARIABLE elf RESULT_VARIABLE status)
  set(faults "")
  if(status OR NOT elf MATCHES "Type: +DYN ")
    list(APPEND faults "not position independent")
  endif()
  if(NOT elf MATCHES "GNU_RELRO")
    list(APPEND faults "no GNU_RELRO segment")
  endif()
  if(NOT elf MATCHES "\\(FLAGS\\) +BIND_NOW")
    list(APPEND faults "no BIND_NOW")
  endif()
  if(KIND STREQUAL "TGZ" AND elf MATCHES "INTERP")
    list(APPEND faults "an interpreter, though linked statically")
  endif()
  if(faults)
    list(JOIN faults ", " faults)
    message(FATAL_ERROR "readelf: ${program}: ${faults}\n${elf}")
  endif()
  message(STATUS "readelf: PIE, GNU_RELRO, BIND_NOW")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND}
    "-DEMULATOR=${EMULATOR}"
    -DPROGRAM=${program}
    -DINPUT=${SESSION}.in
    -DEXPECTED=${SESSION}.out
    -DACTUAL=${WORK}/session.actual
    -P ${CMAKE_CURRENT_LIST_DIR}/run_session.cmake
  RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the packaged program failed the session ${SESSION}")
endif()
