# RUXO_PORTABLE: also build the statically linked program of the portable
# Linux archive. It needs the static C and C++ libraries, which not every
# system has installed (Fedora keeps them in libstdc++-static and
# glibc-static): by default it is built where they can be linked, and left
# out, with a note, where they cannot. Asked for with -DRUXO_PORTABLE=ON,
# as the release builds do, a program that cannot be linked so stops the
# configuration instead.
include(CheckCXXSourceCompiles)

if(RUXO_HARDENING)
  set(RUXO_PORTABLE_LINK -static-pie)
else()
  set(RUXO_PORTABLE_LINK -static)
endif()
set(CMAKE_REQUIRED_LINK_OPTIONS ${RUXO_PORTABLE_LINK})
set(CMAKE_REQUIRED_FLAGS -fPIE)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <iostream>
int main() { std::cout << 1 << std::endl; }
]] RUXO_STATIC_LINKS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_QUIET)

if(NOT DEFINED RUXO_PORTABLE AND NOT RUXO_STATIC_LINKS)
  message(STATUS "No static C and C++ libraries to link: the portable archive is not "
    "made (-DRUXO_PORTABLE=ON asks for it)")
endif()
option(RUXO_PORTABLE "Also build a statically linked ruxo for the portable Linux archive \
(needs the static C and C++ libraries; not with the sanitizers)" ${RUXO_STATIC_LINKS})
if(RUXO_PORTABLE AND NOT RUXO_STATIC_LINKS)
  message(FATAL_ERROR "The portable archive needs the static C and C++ libraries, and "
    "${RUXO_PORTABLE_LINK} cannot link a C++ program here: install them (Fedora: "
    "libstdc++-static and glibc-static), or configure with -DRUXO_PORTABLE=OFF.")
endif()
