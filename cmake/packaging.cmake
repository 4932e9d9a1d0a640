# What is installed besides the program, and the packages made from it.
#
# The install is split in components: program, manual, doc, licence,
# desktop (all installed by default), portable (the static program,
# README, the drawing of the dimensions and LICENSE at the top of the
# portable archive, installed only for it) and debian (Debian's copyright
# file, changelog and lintian's overrides, installed only for the Debian
# package, which has them in place of LICENSE). The drawing lies beside
# README wherever README is, as its link wants it.
#
# The target "packages" makes the packages of the build in its folder
# packages/: on Linux the Debian package and, with RUXO_PORTABLE, the
# portable archive; for Windows the zip and the installer. Each is made by
# one step from the components it holds, installed into a staging folder
# of its own, with its format's own tool: dpkg-deb, GNU tar, Python's
# zipfile, wixl. Two builds of the same source give the same bytes: every
# file in them is dated SOURCE_DATE_EPOCH, owned by root, in order of
# name, with modes set by each package's step whatever the umask (see
# packaging/make-deb and packaging/make-zip), and with RUXO_MAP_PATHS no
# build path reaches a binary.

# The changelog's newest entry names the version being packaged, and its
# date is the release's: the manual pages' date, and the date of the
# packages' files when SOURCE_DATE_EPOCH is not set when configuring, as
# dpkg-buildpackage takes it. date(1) reads the entry's date as Debian
# writes it.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} entry REGEX "^([a-z]| -- )" LIMIT_COUNT 2)
list(GET entry 0 head)
if(NOT head MATCHES "^ruxo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for ${PROJECT_VERSION} on top: ${head}")
endif()
list(GET entry 1 trailer)
string(REGEX REPLACE "^.*>  " "" date "${trailer}")
find_program(RUXO_DATE date REQUIRED)
execute_process(COMMAND ${RUXO_DATE} -u -d "${date}" "+%s;%F"
  OUTPUT_VARIABLE date RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(status)
  message(FATAL_ERROR "packaging/changelog's newest entry has no date: ${trailer}")
endif()
list(GET date 0 RUXO_SOURCE_DATE_EPOCH)
list(GET date 1 RUXO_RELEASE_DATE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no whole number of seconds: "
                        "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(RUXO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()

set(pkg ${PROJECT_BINARY_DIR}/packaging)
# The manual pages, with the release's version and date in their title
# lines.
set(RUXO_MANUAL_PAGES ${PROJECT_BINARY_DIR}/doc)
foreach(page ruxo.1 ruxo.it.1)
  configure_file(doc/${page} ${RUXO_MANUAL_PAGES}/${page} @ONLY)
endforeach()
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

  gzip_file(${RUXO_MANUAL_PAGES}/ruxo.1 ${pkg}/man/ruxo.1.gz)
  gzip_file(${RUXO_MANUAL_PAGES}/ruxo.it.1 ${pkg}/man/it/ruxo.1.gz)
  # The changelog is also dpkg-gencontrol's, which reads the version there.
  configure_file(packaging/changelog ${pkg}/debian/changelog COPYONLY)
  gzip_file(${changelog} ${pkg}/doc/changelog.gz)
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

# The packages. stage(DIR PREFIX COMPONENT...) appends to "steps" the
# commands that install the components, stripped, into DIR under PREFIX;
# each package's tool then runs on DIR. The Windows strip writes the time
# into the program's header: SOURCE_DATE_EPOCH's, when it is set.
set(RUXO_PACKAGES ${PROJECT_BINARY_DIR}/packages)
set(steps COMMAND ${CMAKE_COMMAND} -E rm -rf ${RUXO_PACKAGES} ${pkg}/staging ${pkg}/debian/ruxo
          COMMAND ${CMAKE_COMMAND} -E make_directory ${RUXO_PACKAGES})
set(epoch SOURCE_DATE_EPOCH=${RUXO_SOURCE_DATE_EPOCH})
macro(stage dir prefix)
  foreach(component ${ARGN})
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dir} ${epoch}
      ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${prefix} --strip
        --component ${component})
  endforeach()
endmacro()
set(made "")  # the packages, for the build to name

if(WIN32)
  set(name ruxo-${PROJECT_VERSION}-win64)
  stage(${pkg}/staging /${name} program doc)
  list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env ${epoch} ${RUXO_PYTHON}
    ${PROJECT_SOURCE_DIR}/packaging/make-zip ${pkg}/staging/${name} ${RUXO_PACKAGES}/${name}.zip)
  list(APPEND made ${name}.zip)
  if(RUXO_MSI)
    # A build that cannot make the installer says so at once, rather than
    # leaving it out: RUXO_MSI=OFF makes the zip alone.
    find_program(RUXO_WIXL wixl DOC "wixl (Debian wixl), to make the installer")
    if(NOT RUXO_WIXL)
      message(FATAL_ERROR "The Windows installer needs wixl (Debian package wixl): "
        "install it, or configure with -DRUXO_MSI=OFF to make the zip alone.")
    endif()
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env ${epoch} ${RUXO_PYTHON}
      ${PROJECT_SOURCE_DIR}/packaging/make-msi --version ${PROJECT_VERSION}
        --maker ${RUXO_MAKER} --contact ${RUXO_CONTACT_EMAIL} --files ${pkg}/staging/${name}
        --icon ${PROJECT_SOURCE_DIR}/packaging/ruxo.ico --output ${RUXO_PACKAGES}/${name}.msi
        --wixl ${RUXO_WIXL})
    list(APPEND made ${name}.msi)
  endif()
else()
  # The Debian package, where dpkg-dev's tools are: the files in
  # debian/ruxo, as debhelper lays them out.
  find_program(RUXO_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(RUXO_DPKG_GENCONTROL dpkg-gencontrol)
  find_program(RUXO_DPKG_DEB dpkg-deb)
  if(RUXO_DPKG_SHLIBDEPS AND RUXO_DPKG_GENCONTROL AND RUXO_DPKG_DEB)
    configure_file(packaging/control.in ${pkg}/debian/control @ONLY)
    stage(${pkg}/debian/ruxo /usr program manual doc desktop debian)
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env ${epoch} ${RUXO_BASH}
      ${PROJECT_SOURCE_DIR}/packaging/make-deb ${pkg} ${RUXO_PACKAGES}
        ${RUXO_DPKG_SHLIBDEPS} ${RUXO_DPKG_GENCONTROL} ${RUXO_DPKG_DEB})
    list(APPEND made "the Debian package")
  endif()
  if(RUXO_PORTABLE)
    find_program(RUXO_TAR tar)
    if(NOT RUXO_TAR)
      message(FATAL_ERROR "The portable archive is made with GNU tar (Debian package "
        "tar): install it.")
    endif()
    string(TOLOWER "ruxo-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}" name)
    stage(${pkg}/staging /${name} manual portable)
    list(APPEND steps COMMAND ${RUXO_TAR} --create --file=${RUXO_PACKAGES}/${name}.tar.gz
      "--use-compress-program=${RUXO_GZIP} -9n" --directory=${pkg}/staging
      --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
      --mtime=@${RUXO_SOURCE_DATE_EPOCH} --mode=u=rwX,go=rX ${name})
    list(APPEND made ${name}.tar.gz)
  endif()
endif()

if(made)
  list(JOIN made ", " made)
  add_custom_target(packages ${steps} VERBATIM
    COMMENT "Making ${made} in ${RUXO_PACKAGES}")
  add_dependencies(packages ruxo)
  if(TARGET ruxo_portable)
    add_dependencies(packages ruxo_portable)
  endif()
  if(TARGET ruxo_package_files)
    add_dependencies(packages ruxo_package_files)
  endif()
else()
  message(STATUS "No package can be made: no dpkg-shlibdeps, dpkg-gencontrol or dpkg-deb "
    "(Debian packages dpkg-dev and dpkg), and no -DRUXO_PORTABLE=ON")
endif()
