# The link of the portable Linux archive's program (RUXO_PORTABLE): static,
# and, hardened, a static position-independent program, which loads at a
# random address like the others (-static-pie in place of -static: the two
# do not combine). It needs the static C and C++ libraries and cannot carry
# the sanitizers' run-time: when a program cannot be linked so, configuring
# stops here rather than the build later.
include(CheckCXXSourceCompiles)

# A static program with the sanitizers links, but crashes at its start.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  message(FATAL_ERROR "The portable program cannot carry the sanitizers' run-time: "
    "configure without -DRUXO_PORTABLE=ON, or without -fsanitize.")
endif()

if(RUXO_HARDENING)
  set(RUXO_PORTABLE_LINK -static-pie)
else()
  set(RUXO_PORTABLE_LINK -static)
endif()
set(CMAKE_REQUIRED_LINK_OPTIONS ${RUXO_PORTABLE_LINK})
set(CMAKE_REQUIRED_FLAGS -fPIE)
check_cxx_source_compiles([[
#include <iostream>
int main() { std::cout << 1 << std::endl; }
]] RUXO_STATIC_LINKS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT RUXO_STATIC_LINKS)
  message(FATAL_ERROR "The portable archive needs the static C and C++ libraries, and "
    "a C++ program cannot be linked with ${RUXO_PORTABLE_LINK} here: install them "
    "(Debian: libc6-dev and the compiler's libstdc++-N-dev, which have them; Fedora: "
    "glibc-static and libstdc++-static), leave out the sanitizers, or configure without "
    "-DRUXO_PORTABLE=ON.")
endif()
