# Install rules and the Debian package: the program, its data, the desktop entry, the icons, the
# manual page and the Debian copyright and changelog where a Linux desktop looks for them.
include(GNUInstallDirs)

set(ELEKTR_APP_ID org.elektrlab.Elektr)
set(ELEKTR_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# The newest entries of the package's changelog and of the metainfo's releases are the project's
# version.
file(STRINGS ${ELEKTR_PACKAGING}/changelog ELEKTR_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ELEKTR_CHANGELOG_TOP MATCHES "^elektr \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${ELEKTR_CHANGELOG_TOP}\", not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.metainfo.xml ELEKTR_RELEASE_TOP REGEX "<release " LIMIT_COUNT 1)
if(NOT ELEKTR_RELEASE_TOP MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metainfo's newest release is \"${ELEKTR_RELEASE_TOP}\", not version ${PROJECT_VERSION}")
endif()

# The manual page and the changelog as Debian ships them: gzip -9 without name or time, so the
# same sources give the same bytes.
set(ELEKTR_PAKET_DIR ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(ELEKTR_SZHATYE)
foreach(pair "doc/elektr.1|elektr.1.gz" "packaging/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${ELEKTR_PAKET_DIR}/${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ELEKTR_PAKET_DIR}
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${src} > ${ELEKTR_PAKET_DIR}/${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  list(APPEND ELEKTR_SZHATYE ${ELEKTR_PAKET_DIR}/${out})
endforeach()

# PNG icons beside the SVG, rendered from it by Qt's SVG renderer at build time, so they always
# show the SVG as it is. A cross build (the web page) has no use for them.
set(ELEKTR_ICON_SIZES 48 64 128 256)
set(ELEKTR_ICON_PNGS)
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(elektr_ikonki packaging/IkonkiPng.cpp)
  target_link_libraries(elektr_ikonki PRIVATE Qt6::Svg Qt6::Gui)
  set(icon_args)
  foreach(size ${ELEKTR_ICON_SIZES})
    list(APPEND ELEKTR_ICON_PNGS ${ELEKTR_PAKET_DIR}/${ELEKTR_APP_ID}-${size}.png)
    list(APPEND icon_args ${size} ${ELEKTR_PAKET_DIR}/${ELEKTR_APP_ID}-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${ELEKTR_ICON_PNGS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ELEKTR_PAKET_DIR}
    COMMAND elektr_ikonki ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.svg ${icon_args}
    DEPENDS elektr_ikonki ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.svg)
endif()
# Everything the package holds besides the program and its data.
add_custom_target(elektr_paket ALL DEPENDS ${ELEKTR_SZHATYE} ${ELEKTR_ICON_PNGS})
add_dependencies(elektr_paket elektr)

install(TARGETS elektr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack) drops the compiler's notes too, as Debian's own tools do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/elektr\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Zadan DESTINATION ${CMAKE_INSTALL_DATADIR}/elektr)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Teoriya DESTINATION ${CMAKE_INSTALL_DATADIR}/elektr OPTIONAL)
install(FILES ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ELEKTR_PACKAGING}/${ELEKTR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
if(ELEKTR_ICON_PNGS)
  foreach(size ${ELEKTR_ICON_SIZES})
    install(FILES ${ELEKTR_PAKET_DIR}/${ELEKTR_APP_ID}-${size}.png RENAME ${ELEKTR_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
install(FILES ${ELEKTR_PAKET_DIR}/elektr.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The Debian copyright file names the licence; the full text is the system's common-licenses copy.
install(FILES ${ELEKTR_PACKAGING}/copyright ${ELEKTR_PAKET_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ELEKTR_PACKAGING}/elektr.lintian-overrides RENAME elektr
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# cpack in the build folder makes the .deb; dpkg-shlibdeps (dpkg-dev) fills in the libraries.
# tools/build-package.sh makes it as released: prefix /usr, the hardening flags, the same bytes
# from the same commit.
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
# What no library names: the design font (Liberation Sans) and DejaVu Sans, which has the signs it
# lacks (the reader's arrows, the combining dot of a complex quantity); Qt's Russian translation,
# loaded at start.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
# The window on a Wayland desktop; without it Qt takes XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
