# Runs the tests of the Windows build under wine, in an environment of the
# build folder's own, so that plain ctest needs nothing set and writes
# nothing outside the folder: a wine prefix, wine/prefix, with a home
# folder beside it (wine links the user's Documents and Desktop into it)
# and a TMPDIR (Debian's wine server makes its socket's folder there and
# leaves it); wine's messages off, its menu builder too (it would write
# menu entries into the home folder), no Mono or Gecko to install, and no
# display. Without wine, configuring stops: the Windows tests cannot run.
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
find_program(RUXO_ENV env DOC "env (coreutils), to run wine in the build folder's environment")
if(NOT RUXO_WINESERVER OR NOT RUXO_ENV)
  message(FATAL_ERROR "The Windows tests need wineserver (Debian package wine64) and "
    "env (coreutils): install them, or configure with -DBUILD_TESTING=OFF.")
endif()

# env rather than cmake -E env, which runs wine as a child of its own,
# with a standard output that a test closed open again and a SIGPIPE it
# ignores restored: wine must meet the failures a test makes.
set(prefix ${PROJECT_BINARY_DIR}/wine/prefix)
set(RUXO_WINE_ENV ${RUXO_ENV} -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${prefix}
  HOME=${prefix}-home TMPDIR=${prefix}-tmp WINEDEBUG=-all
  WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RUXO_WINE_ENV} ${RUXO_WINE})

# Every test requires the fixture "wine". Its setup makes the prefix
# once (.made marks it whole: wineboot --init also completes what an
# interrupted first run left), then starts the server, unless a run cut
# short left one, and wine's system processes, their output to
# wine/prefix.log: started by a test's program, they would inherit its
# standard output and hold it open after it ends. The server stays five
# minutes after its last client, longer than any pause between the tests
# that run wine; the cleanup ends it sooner, and every process it still
# has (a program a killed test left running, the system processes).
ruxo_test(NAME wine.starts LABEL session PROPERTIES FIXTURES_SETUP wine
  COMMAND ${RUXO_WINE_ENV} ${RUXO_BASH} -c [[mkdir -p "$HOME" "$TMPDIR" || exit
    { [ -e "$WINEPREFIX/.made" ] || { "$0" wineboot --init && "$1" -w && : >"$WINEPREFIX/.made"; } &&
      if "$1" -p300; then "$0" wineboot; fi
    } </dev/null >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }]]
    ${RUXO_WINE} ${RUXO_WINESERVER})
ruxo_test(NAME wine.server_ends LABEL session PROPERTIES FIXTURES_CLEANUP wine
  COMMAND ${RUXO_WINE_ENV} ${RUXO_BASH} -c [["$0" -k 2>/dev/null; "$0" -w]] ${RUXO_WINESERVER})
set(RUXO_TEST_FIXTURES wine)
