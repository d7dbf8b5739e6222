# SPDX-License-Identifier: MIT
# Install rules and the Debian package. Everything the desktop sees shares one application id.
include(GNUInstallDirs)

set(KALVORO_APP_ID org.kalvoro.Kalvoro)

install(TARGETS kalvoro vuvcheck vuvmake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${KALVORO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${KALVORO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 256)
    install(FILES packaging/icons/hicolor/${size}x${size}/${KALVORO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/kalvoro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KALVORO_APP_ID}.svg)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvoro/examples
        FILES_MATCHING PATTERN "*.vuv")
install(FILES packaging/man/kalvoro.1 packaging/man/vuvcheck.1 packaging/man/vuvmake.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME kalvoro)
set(CPACK_PACKAGE_VENDOR "Kalvoro")
set(CPACK_PACKAGE_CONTACT "Kalvoro developers <developers@kalvoro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flash-card trainer for memorising foreign-language words")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kalvoro)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kalvoro.org/")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "flash-card trainer for memorising foreign-language words\n\
Kalvoro asks one side of each card of a shuffled deck, lets you reveal the\n\
other side, and grades how many words you learned. Its texts are Russian.\n\
It comes with vuvcheck, which shows where and why a card file stops being\n\
read and exports the cards as tab-separated text, and vuvmake, which makes\n\
card files from CSV and tab-separated word lists.")
# The library dependencies are worked out from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
