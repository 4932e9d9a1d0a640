# Runs the tests of the Windows build under wine, through a wrapper made
# here, build/wine/wine, which ctest uses as the emulator of every Windows
# program (CMAKE_CROSSCOMPILING_EMULATOR). The wrapper gives wine the
# environment of this build folder, so that plain ctest needs nothing set
# and writes nothing outside the folder: a wine prefix of its own, made on
# first use, with a home folder of its own for the links wine makes to it.
# build/wine/wineserver runs wine's server for the same prefix.
# Without wine, configuring stops: the Windows tests cannot run.
find_program(RUXO_WINE NAMES wine64 wine
  PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine
  DOC "wine, to run the built Windows programs in the tests")
if(NOT RUXO_WINE)
  message(FATAL_ERROR "The Windows tests run under wine (Debian package wine64): "
    "install it, or configure with -DBUILD_TESTING=OFF to build the program alone.")
endif()
get_filename_component(wine_dir ${RUXO_WINE} DIRECTORY)
# Debian installs the 64-bit loader outside PATH unless the wine package,
# with its 32-bit half, is installed too; the server lies beside it.
find_program(RUXO_WINESERVER NAMES wineserver64 wineserver HINTS ${wine_dir}
  PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine DOC "wine's server")
find_program(RUXO_FLOCK flock DOC "flock (Debian util-linux), for the wine prefix's lock")
if(NOT RUXO_WINESERVER OR NOT RUXO_FLOCK)
  message(FATAL_ERROR "The Windows tests need wineserver (Debian package wine64) and "
    "flock (util-linux): install them, or configure with -DBUILD_TESTING=OFF.")
endif()

set(RUXO_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine/prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${PROJECT_BINARY_DIR}/wine/wine
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
file(CREATE_LINK wine ${PROJECT_BINARY_DIR}/wine/wineserver SYMBOLIC)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine/wine)

# Plain ctest ends what it starts: every test requires the fixture "wine",
# whose cleanup, once they are all done, ends the prefix's server and with
# it every process it still has (a program a killed test left running,
# wine's own system processes), rather than leaving them to end by
# themselves a minute later or not at all.
ruxo_test(NAME wine.server_ends LABEL session PROPERTIES FIXTURES_CLEANUP wine
  COMMAND ${RUXO_BASH} -c [["$0" -k 2>/dev/null; "$0" -w]] ${PROJECT_BINARY_DIR}/wine/wineserver)
set(RUXO_TEST_FIXTURES wine)
