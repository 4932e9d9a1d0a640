# What is installed, as a distribution's package build installs it, and
# the component portable (the static program, with README, the drawing
# and LICENSE at the archive's top) only for the portable archive. The
# drawing lies beside README wherever README is, as README's link wants.
# The target "packages" makes in packages/ the portable Linux archive
# (RUXO_PORTABLE), or the Windows zip and, with RUXO_MSI, the installer,
# each by its format's tool on the components installed into a staging
# folder: every file dated SOURCE_DATE_EPOCH, owned by root, in order of
# name, with modes set whatever the umask.

# The release's date is the newest changelog entry's, as dpkg-buildpackage
# takes it: the manual pages' date, and that of the packages' files unless
# SOURCE_DATE_EPOCH is set when configuring.
file(STRINGS debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" date "${trailer}")
execute_process(COMMAND date -u -d "${date}" "+%s;%F"
  OUTPUT_VARIABLE date RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(status)
  message(FATAL_ERROR "debian/changelog's newest entry has no date: ${trailer}")
endif()
list(GET date 0 RUXO_SOURCE_DATE_EPOCH)
list(GET date 1 RUXO_RELEASE_DATE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no whole number of seconds: $ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(RUXO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()

# The manual pages, with the release's version and date in their title lines.
set(RUXO_MANUAL_PAGES ${PROJECT_BINARY_DIR}/doc)
foreach(page ruxo.1 ruxo.it.1)
  configure_file(doc/${page} ${RUXO_MANUAL_PAGES}/${page} @ONLY)
endforeach()
# The Windows packages' read-me, with Windows' CR LF line ends; configured
# on every host, where the tests check it.
configure_file(doc/LEGGIMI.txt LEGGIMI.txt @ONLY NEWLINE_STYLE CRLF)
if(WIN32)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/LEGGIMI.txt
          ruxo-misure.svg DESTINATION . COMPONENT doc)
else()
  install(FILES ${RUXO_MANUAL_PAGES}/ruxo.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
  install(FILES ${RUXO_MANUAL_PAGES}/ruxo.it.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1 COMPONENT manual RENAME ruxo.1)
  install(FILES README.md ruxo-misure.svg LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES packaging/ruxo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/ruxo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES README.md ruxo-misure.svg LICENSE DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
endif()

# stage(DIR COMPONENT...) appends to "steps" the commands that install the
# components, stripped, into DIR. The Windows strip writes the time into
# the program's header: SOURCE_DATE_EPOCH's, when it is set.
set(pkg ${PROJECT_BINARY_DIR}/packaging)
set(packages ${PROJECT_BINARY_DIR}/packages)
set(steps COMMAND ${CMAKE_COMMAND} -E rm -rf ${packages} ${pkg}/staging
          COMMAND ${CMAKE_COMMAND} -E make_directory ${packages})
set(epoch SOURCE_DATE_EPOCH=${RUXO_SOURCE_DATE_EPOCH})
macro(stage dir)
  foreach(component ${ARGN})
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${pkg}/staging ${epoch}
      ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix /${dir} --strip
        --component ${component})
  endforeach()
endmacro()

if(WIN32)
  # Debian's python3 first, which has the modules that make-msi and the
  # check of the zip's program import.
  ruxo_find_tool(RUXO_PYTHON python3 python3 "to make the zip" HINTS /usr/bin)
  set(name ruxo-${PROJECT_VERSION}-win64)
  set(program ruxo)
  stage(${name} program doc)
  list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env ${epoch} ${RUXO_PYTHON}
    ${PROJECT_SOURCE_DIR}/packaging/make-zip ${pkg}/staging/${name} ${packages}/${name}.zip)
  if(RUXO_MSI)
    ruxo_find_tool(RUXO_WIXL wixl wixl
      "to make the installer, with gir1.2-libmsi-1.0 and python3-gi; -DRUXO_MSI=OFF leaves it out")
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E env ${epoch} ${RUXO_PYTHON}
      ${PROJECT_SOURCE_DIR}/packaging/make-msi ${RUXO_WIXL} ${PROJECT_VERSION} ${RUXO_MAKER}
        ${RUXO_CONTACT_EMAIL} ${pkg}/staging/${name} ${PROJECT_SOURCE_DIR}/packaging/ruxo.ico
        ${packages}/${name}.msi)
  endif()
elseif(RUXO_PORTABLE)
  string(TOLOWER "ruxo-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}" name)
  set(program ruxo_portable)
  stage(${name} manual portable)
  list(APPEND steps COMMAND tar --create --file=${packages}/${name}.tar.gz
    "--use-compress-program=gzip -9n" --directory=${pkg}/staging
    --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
    --mtime=@${RUXO_SOURCE_DATE_EPOCH} --mode=u=rwX,go=rX ${name})
else()
  return()
endif()
add_custom_target(packages ${steps} VERBATIM COMMENT "Making the packages in ${packages}")
add_dependencies(packages ${program})
