# Runs the tests of the Windows build under wine, in an environment of the
# build folder's own, so that plain ctest needs nothing set and writes
# nothing outside the folder: a home folder (wine links the user's
# Documents and Desktop into it) and a TMPDIR (Debian's wine server leaves
# its socket's folder there) beside the prefix; the menu builder off (it
# would write menu entries into the home folder). Debian installs the
# 64-bit loader outside PATH unless the 32-bit half is installed too.
set(wine_dirs PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine)
ruxo_find_tool(RUXO_WINE wine64 wine64 "to run the Windows tests" ${wine_dirs})
ruxo_find_tool(RUXO_WINESERVER wineserver wine64 "to run the Windows tests" ${wine_dirs})

# env rather than cmake -E env, which runs wine as a child of its own,
# with a standard output that a test closed open again and a SIGPIPE it
# ignores restored: wine must meet the failures a test makes. Cached, for
# the checks of the packages, which script/test runs with it.
set(prefix ${PROJECT_BINARY_DIR}/wine/prefix)
set(RUXO_WINE_ENV env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${prefix}
  HOME=${prefix}-home TMPDIR=${prefix}-tmp WINEDEBUG=-all
  WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d
  CACHE INTERNAL "The environment the Windows programs of this build run in")
set(CMAKE_CROSSCOMPILING_EMULATOR ${RUXO_WINE_ENV} ${RUXO_WINE})

# Every test requires the fixture "wine", which starts wine's server and
# system processes before the first test and ends them, with whatever a
# killed test left running, after the last (tests/wine.sh).
set(wine_sh ${RUXO_WINE_ENV} bash ${PROJECT_SOURCE_DIR}/tests/wine.sh)
ruxo_test(NAME wine.start LABEL session PROPERTIES FIXTURES_SETUP wine
  COMMAND ${wine_sh} start ${RUXO_WINE} ${RUXO_WINESERVER})
ruxo_test(NAME wine.end LABEL session PROPERTIES FIXTURES_CLEANUP wine
  COMMAND ${wine_sh} end ${RUXO_WINE} ${RUXO_WINESERVER})
set(RUXO_TEST_FIXTURES wine)
