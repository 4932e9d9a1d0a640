# RUXO_PORTABLE: also build the statically linked program of the portable
# Linux archive. It needs the static C and C++ libraries, which not every
# system has installed (Fedora keeps them in libstdc++-static and
# glibc-static), and it cannot carry the sanitizers' run-time: by default
# it is built where a small program so linked runs (where it links, when
# cross-compiling), and left out, with a note, where not. Asked for with
# -DRUXO_PORTABLE=ON, as the release builds do, a program that cannot be
# built so stops the configuration instead.
include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)

if(RUXO_HARDENING)
  set(RUXO_PORTABLE_LINK -static-pie)
else()
  set(RUXO_PORTABLE_LINK -static)
endif()
set(CMAKE_REQUIRED_LINK_OPTIONS ${RUXO_PORTABLE_LINK})
set(CMAKE_REQUIRED_FLAGS -fPIE)
set(CMAKE_REQUIRED_QUIET ON)
set(probe [[
#include <iostream>
int main() { std::cout << 1 << std::endl; }
]])
if(CMAKE_CROSSCOMPILING)
  check_cxx_source_compiles("${probe}" RUXO_STATIC_LINKS)
else()
  check_cxx_source_runs("${probe}" RUXO_STATIC_LINKS)
endif()
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_QUIET)

if(NOT DEFINED RUXO_PORTABLE AND NOT RUXO_STATIC_LINKS)
  message(STATUS "No program linked with ${RUXO_PORTABLE_LINK} runs here (no static C "
    "and C++ libraries, or the sanitizers): the portable archive is not made "
    "(-DRUXO_PORTABLE=ON asks for it)")
endif()
option(RUXO_PORTABLE "Also build a statically linked ruxo for the portable Linux archive \
(needs the static C and C++ libraries; not with the sanitizers)" ${RUXO_STATIC_LINKS})
if(RUXO_PORTABLE AND NOT RUXO_STATIC_LINKS)
  message(FATAL_ERROR "The portable archive needs the static C and C++ libraries, and "
    "a C++ program linked with ${RUXO_PORTABLE_LINK} does not run here: install them "
    "(Fedora: libstdc++-static and glibc-static), leave out the sanitizers, or "
    "configure with -DRUXO_PORTABLE=OFF.")
endif()
