# What is installed besides the program, and the packages cpack makes from
# it: on Linux a Debian package and, with RUXO_PORTABLE, a portable
# archive; for Windows a .zip and the installer. The install is split in
# components: program, manual, doc, licence, desktop (all installed by
# default), portable (the static program, README, the drawing of the
# dimensions and LICENSE at the top of the portable archive, installed only
# for it) and debian (Debian's copyright file, changelog and lintian's
# overrides, installed only for the Debian package, which has them in place
# of LICENSE). The drawing lies beside README wherever README is, as its
# link wants it.
#
# Two builds of the same source give the same package bytes: file dates in
# the packages are SOURCE_DATE_EPOCH (see cpack_options.cmake.in), modes
# are fixed whatever the umask, the gzip files carry no name or date, the
# archives are written again with their files sorted and owned by root
# (archive.cmake.in), and with RUXO_MAP_PATHS no build path reaches a
# binary.

# The changelog's newest entry names the version being packaged, and its
# date is the date of the packages' files when SOURCE_DATE_EPOCH is not
# set (see cpack_options.cmake.in), as dpkg-buildpackage takes it.
# The newest entry's first line and its trailer line, with the date.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog
     REGEX "^([a-z]| -- )" LIMIT_COUNT 2)
list(GET changelog 0 changelog_head)
list(GET changelog 1 changelog_date)
if(NOT changelog_head MATCHES "^ruxo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for ${PROJECT_VERSION} on top: "
                      "${changelog_head}")
endif()
# The trailer's date, as RFC 2822 writes it ("Tue, 15 Dec 2026 00:00:00
# +0000"), in seconds since 1970-01-01 UTC: the days since then of a
# calendar whose year starts in March (so that the leap day comes last),
# then the time of day less the zone's offset. Worked out here because
# CMake reads no dates, and dpkg-parsechangelog, which does, comes with
# dpkg-dev, which a Windows build or a Fedora machine need not have.
if(NOT changelog_date MATCHES
   ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "packaging/changelog's newest entry has no date as Debian writes it: "
                      "${changelog_date}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 2)
  math(EXPR year "${CMAKE_MATCH_3} - 1")
  math(EXPR month "${month} + 10")
else()
  set(year ${CMAKE_MATCH_3})
  math(EXPR month "${month} - 2")
endif()
math(EXPR RUXO_CHANGELOG_EPOCH
  "((${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
     + (153 * ${month} + 2) / 5 + ${CMAKE_MATCH_1} - 1 - 719468) * 24
    + ${CMAKE_MATCH_4}) * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}
   - (${CMAKE_MATCH_7}1) * (${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")

if(WIN32)
  include(cmake/python.cmake)
  # Windows users get text files with CR LF line ends.
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(doc/LEGGIMI.txt LEGGIMI.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/LEGGIMI.txt
          ruxo-misure.svg DESTINATION . COMPONENT doc)
else()
  find_program(RUXO_GZIP gzip)
  if(NOT RUXO_GZIP)
    message(FATAL_ERROR "The manual pages are installed compressed with gzip "
      "(Debian package gzip): install it.")
  endif()
  # gzip_file(SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian wants
  # it, at the best level and without the name and date of the file.
  function(gzip_file source output)
    get_filename_component(dir ${output} DIRECTORY)
    get_filename_component(name ${output} NAME_WLE)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${dir}/${name}
      COMMAND ${RUXO_GZIP} -9nf ${dir}/${name}
      DEPENDS ${source} VERBATIM)
  endfunction()

  set(pkg ${PROJECT_BINARY_DIR}/packaging)
  gzip_file(${PROJECT_SOURCE_DIR}/doc/ruxo.1 ${pkg}/man/ruxo.1.gz)
  gzip_file(${PROJECT_SOURCE_DIR}/doc/ruxo.it.1 ${pkg}/man/it/ruxo.1.gz)
  configure_file(packaging/changelog ${pkg}/changelog @ONLY)
  gzip_file(${pkg}/changelog ${pkg}/doc/changelog.gz)
  add_custom_target(ruxo_package_files ALL
    DEPENDS ${pkg}/man/ruxo.1.gz ${pkg}/man/it/ruxo.1.gz ${pkg}/doc/changelog.gz)

  # Debian's machine-readable copyright file, with the licence text of
  # LICENSE: its paragraphs after the copyright line, indented by one
  # space, with " ." for an empty line.
  file(READ LICENSE licence)
  string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" licence "${licence}")
  string(STRIP "${licence}" licence)
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " RUXO_LICENSE_TEXT " ${licence}")
  configure_file(packaging/copyright.in ${pkg}/doc/copyright @ONLY)

  install(FILES ${pkg}/man/ruxo.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
  install(FILES ${pkg}/man/it/ruxo.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1 COMPONENT manual)
  install(FILES README.md ruxo-misure.svg DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  install(FILES packaging/ruxo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
  install(FILES packaging/ruxo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
  install(FILES README.md ruxo-misure.svg LICENSE DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
  install(FILES ${pkg}/doc/copyright ${pkg}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME ruxo COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# cmake makes the folders it installs into with mkdir, which the umask
# narrows: under umask 077 they are 0700, whatever
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says. An install to a DESTDIR
# (cpack's staging folder of the Debian package, or a packager's) makes a
# tree of the package's own: once all is installed, each folder under
# DESTDIR that holds an installed file is made 0755. An install straight
# into a prefix leaves the folders' modes alone, for the prefix's folders
# are the system's (Debian's /usr/local/bin is 2775, group staff); the
# archives are written again with their modes fixed (archive.cmake.in).
install(CODE [[
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      cmake_path(GET file PARENT_PATH dir)
      set(path "$ENV{DESTDIR}")
      string(REGEX MATCHALL "[^/]+" names "${dir}")
      foreach(name IN LISTS names)
        string(APPEND path "/${name}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                   GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endforeach()
    endforeach()
  endif()
]] ALL_COMPONENTS)

set(CPACK_PACKAGE_NAME ruxo)
set(CPACK_PACKAGE_VENDOR "${RUXO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${RUXO_MAKER} <${RUXO_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "main dimensions of a tire from its size, in centimetres")
# Lines of at most 80 columns, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console program in Italian. From a tire size in the inch
notation (3.00-10) or the metric notation (205/55-R16) it tells the height
of one sidewall, the rim diameter, the overall diameter and the rolling
circumference.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_options.cmake)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/archive.cmake)
  if(RUXO_MSI)
    # The installer, beside the zip. A build that cannot make it says so
    # at once, rather than leaving it out: RUXO_MSI=OFF makes the zip alone.
    find_program(RUXO_WIXL wixl DOC "wixl (Debian wixl), to make the installer")
    if(NOT RUXO_WIXL)
      message(FATAL_ERROR "The Windows installer needs wixl (Debian package wixl): "
        "install it, or configure with -DRUXO_MSI=OFF to make the zip alone.")
    endif()
    # Made from the files staged for the zip, once the zip is made.
    list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/msi_package.cmake)
    configure_file(cmake/msi_package.cmake.in msi_package.cmake @ONLY)
  endif()
else()
  # cpack's Debian generator runs file on the installed files, dpkg for the
  # architecture and dpkg-shlibdeps for the libraries the package depends
  # on. It looks them up on PATH itself, when it runs, and has no documented
  # setting that hands them over: they are looked up here the same way, so
  # that a build that could make only a Debian package without its
  # dependencies makes none, and says so.
  find_program(RUXO_FILE file)
  find_program(RUXO_DPKG dpkg)
  find_program(RUXO_DPKG_SHLIBDEPS dpkg-shlibdeps)
  set(CPACK_GENERATOR "")
  if(RUXO_FILE AND RUXO_DPKG AND RUXO_DPKG_SHLIBDEPS)
    list(APPEND CPACK_GENERATOR DEB)
  else()
    message(STATUS "No file, dpkg or dpkg-shlibdeps (Debian packages file, dpkg and "
      "dpkg-dev): cpack makes no Debian package")
  endif()
  if(RUXO_PORTABLE)
    # The archive cpack makes is written again with GNU tar (archive.cmake.in).
    find_program(RUXO_TAR tar)
    if(NOT RUXO_TAR)
      message(FATAL_ERROR "The portable archive is written with GNU tar (Debian package "
        "tar): install it.")
    endif()
    list(APPEND CPACK_GENERATOR TGZ)
  endif()
  if(NOT CPACK_GENERATOR)
    # cpack would make packages of its own kinds.
    message(STATUS "No package can be made: cpack is not set up (-DRUXO_PORTABLE=ON "
      "asks for the portable archive)")
    return()
  endif()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The modes of the .deb's own members, whatever the umask.
  find_program(RUXO_DD dd REQUIRED)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/deb_members.cmake
      ${PROJECT_BINARY_DIR}/archive.cmake)
  configure_file(cmake/deb_members.cmake.in deb_members.cmake @ONLY)
endif()
configure_file(cmake/archive.cmake.in archive.cmake @ONLY)
configure_file(cmake/cpack_options.cmake.in cpack_options.cmake @ONLY)
include(CPack)
