# What is installed besides the program, and the packages cpack makes from
# it: a Debian package on POSIX hosts, a .zip for Windows.

if(WIN32)
  install(FILES README.md DESTINATION .)
else()
  # The manual page, compressed as Debian installs manual pages.
  set(man_page ${PROJECT_SOURCE_DIR}/doc/ruxo.1)
  set(man_page_gz ${PROJECT_BINARY_DIR}/doc/ruxo.1.gz)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${man_page})
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
  file(ARCHIVE_CREATE OUTPUT ${man_page_gz} PATHS ${man_page}
       FORMAT raw COMPRESSION GZip)
  install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME ruxo)
set(CPACK_PACKAGE_VENDOR "Quiro Morvest Programs")
set(CPACK_PACKAGE_CONTACT "Quiro Morvest Programs <${RUXO_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "outer dimensions of a tire from its size, in centimetres")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console program in Italian. From a tire size in the inch \
notation (3.00-10) or the metric notation (205/55-R16) it tells the height of \
one sidewall, the rim diameter, the overall diameter and the rolling \
circumference.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
