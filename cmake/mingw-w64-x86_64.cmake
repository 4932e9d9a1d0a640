# Cross-builds ruxo.exe for 64-bit Windows with Debian's mingw-w64
# (packages mingw-w64 and g++-mingw-w64-x86-64-posix, and python3 for
# the zip of the target "packages"):
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DBUILD_TESTING=OFF
#
# With the tests on, as by default, the build also needs GoogleTest's
# source (-DRUXO_GTEST_SOURCE_DIR=/usr/src/googletest, Debian package
# googletest) and wine (Debian package wine64; see wine.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RUXO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RUXO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RUXO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RUXO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RUXO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

