# The hardening every host's own programs are built with: on Linux what
# Debian's dpkg-buildflags gives its packages, with immediate binding and
# stack-clash protection; on Windows the stack protector and the flags
# Microsoft's linker sets on every program. Options of this project's
# targets, not of the CMAKE_*_FLAGS variables: flags a user passes there
# add to them. Position independence stays with -DRUXO_HARDENING=OFF, as
# Debian's compilers give it to every program anyway.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

if(NOT RUXO_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

add_compile_options(-fstack-protector-strong)
# The C library checks the sizes of the buffers it is handed where the
# compiler knows them; it can only with optimisation on. A level the user
# sets in CMAKE_CXX_FLAGS is left alone, rather than defined twice.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Windows probes every page of a large stack frame already (___chkstk_ms),
  # and GCC has no stack-clash protection for it. The linker marks the
  # program as Microsoft's does: high-entropy address randomisation,
  # a non-executable stack and heap, and aware of terminal servers.
  add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--tsaware)
  # The stack protector's guard and failure routine come from libssp, which
  # GCC links in (statically here) when the flag is given at link time.
  add_link_options(-fstack-protector-strong)
else()
  add_compile_options(-fstack-clash-protection)
endif()
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  # Relocations read-only once done, all of them before main (ELF linkers').
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
