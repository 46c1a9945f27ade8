# SPDX-License-Identifier: GPL-3.0-or-later
# Installation in the Debian layout and the .deb of make deb. Paths are
# relative to the prefix: the package installs under /usr, cmake --install
# wherever it is told.

# The version is defined once, in the program's own header.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/core/version.h KORVEX_VERSION_LINE
     REGEX "kVersionMajor = [0-9]+, kVersionMinor = [0-9]+, kVersionRevision = [0-9]+")
if(NOT KORVEX_VERSION_LINE MATCHES
   "kVersionMajor = ([0-9]+), kVersionMinor = ([0-9]+), kVersionRevision = ([0-9]+)")
  message(FATAL_ERROR "no version found in src/core/version.h")
endif()
set(KORVEX_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})

set(KORVEX_MAINTAINER "Korvex developers <korvex@example.org>" CACHE STRING
    "The package's Maintainer field, also in its changelog and copyright")
set(KORVEX_HOMEPAGE "https://korvex.example.org" CACHE STRING
    "The project's web page, for the package and its AppStream data")
set(KORVEX_SCREENSHOT_URL "${KORVEX_HOMEPAGE}/screenshots/sweep.png" CACHE
    STRING "Where doc/images/reflection.png is published")
set(KORVEX_APPSTREAM_ID "org.example.korvex" CACHE STRING
    "The AppStream component id: the project's domain, reversed")

include(GNUInstallDirs)
set(KORVEX_GEN ${CMAKE_BINARY_DIR}/package)
configure_file(config/korvex.metainfo.xml ${KORVEX_GEN}/korvex.metainfo.xml @ONLY)
configure_file(doc/copyright.in ${KORVEX_GEN}/copyright @ONLY)
configure_file(doc/changelog.in ${KORVEX_GEN}/changelog @ONLY)

# Manual pages and the changelog are installed gzipped, without a time stamp
# or a name in the header, so that the package builds the same every time.
set(KORVEX_GZIPPED)
foreach(src doc/korvex.1 doc/korvex-cli.1 doc/korvex-sim-pty.1
            ${KORVEX_GEN}/changelog)
  get_filename_component(name ${src} NAME)
  get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  add_custom_command(OUTPUT ${KORVEX_GEN}/${name}.gz
    COMMAND gzip -9nc ${abs} > ${KORVEX_GEN}/${name}.gz
    DEPENDS ${abs} VERBATIM)
  list(APPEND KORVEX_GZIPPED ${KORVEX_GEN}/${name}.gz)
endforeach()
add_custom_target(korvex_package_files ALL DEPENDS ${KORVEX_GZIPPED})

# Debian commands are lower case; the build keeps its program as Korvex.
# install(PROGRAMS) is not stripped by --strip: the package strips both
# programs here, with the section the compiler's name sits in.
install(PROGRAMS $<TARGET_FILE:korvex> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME korvex)
install(PROGRAMS $<TARGET_FILE:korvex_sim_pty>
        $<TARGET_FILE:korvex_cli_program> DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program korvex korvex-cli korvex-sim-pty)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded
        --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    endif()")
endforeach()
install(FILES config/Korvex.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/korvex)
install(FILES ${KORVEX_QM} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvex/translations)
install(FILES config/99-korvex-serial.rules DESTINATION lib/udev/rules.d)
install(FILES config/korvex.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES config/korvex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KORVEX_GEN}/korvex.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KORVEX_GEN}/korvex.1.gz ${KORVEX_GEN}/korvex-cli.1.gz
              ${KORVEX_GEN}/korvex-sim-pty.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KORVEX_GEN}/copyright ${KORVEX_GEN}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvex)
# The user's manual, which the Help menu shows, with its pictures; not
# compressed, since the program reads it.
install(FILES doc/manual.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvex)
install(DIRECTORY doc/images DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvex
        FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvex)
set(CPACK_PACKAGE_VERSION ${KORVEX_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvex_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KORVEX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVEX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own German for the standard buttons and the file dialog.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "antenna and network analyser for a small vector network analyser")
# CPack puts the summary first and indents the rest; an empty line becomes
# the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Korvex turns a small vector network analyser, connected to the PC parallel
port or to a serial port, into a swept antenna and network analyser (return
loss, SWR, phase, Rs, Xs and |Z| with markers; cable loss and length,
bandwidth and Q; crystal and transmission modes with a through
calibration) and into a signal generator with memories and a level meter.

Sweeps are saved as .vec files and exported as CSV and Touchstone .s1p
files. A built-in virtual analyser lets it be tried without hardware.")
include(CPack)
