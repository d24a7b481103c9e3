# Install rules and the Debian package: the program, its data, the desktop entry, the icon and the
# manual page where a Linux desktop looks for them.
include(GNUInstallDirs)

set(ELEKTR_APP_ID org.elektrlab.Elektr)

install(TARGETS elektr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Zadan DESTINATION ${CMAKE_INSTALL_DATADIR}/elektr)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Teoriya DESTINATION ${CMAKE_INSTALL_DATADIR}/elektr OPTIONAL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${ELEKTR_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${ELEKTR_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${ELEKTR_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/doc/elektr.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack in the build folder makes the .deb; dpkg-shlibdeps (dpkg-dev) fills in the libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME elektr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "elektrlab.org")
set(CPACK_PACKAGE_CONTACT "Elektr lab <maintainers@elektrlab.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://elektrlab.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual laboratory for a first course in electrical engineering")
# The summary is the description's first line; the rest follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Elektr is a Russian-language lab for students of electrical engineering.
The student picks a variant and one of six themes (direct current, series and
parallel R, L and C, current resonance, three-phase star with and without a
neutral wire), steps the changeable quantities, reads the meters and watches
the vector diagrams follow, with tasks to solve for each theme.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The design font; Qt finds it through fontconfig, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
