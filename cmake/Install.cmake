# SPDX-License-Identifier: MIT
# Install rules; debian/ packages what they install. Everything the desktop sees shares one
# application id.
include(GNUInstallDirs)

set(KALVORO_APP_ID org.kalvoro.Kalvoro)
# The card maker has a menu entry of its own and shares the trainer's icon and metainfo.
set(KALVORO_MAKER_ID org.kalvoro.Maker)

install(TARGETS kalvoro kalvoro-maker vuvcheck vuvmake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${KALVORO_APP_ID}.desktop packaging/${KALVORO_MAKER_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The card-file type, so that file managers show card files as Kalvoro's.
install(FILES packaging/${KALVORO_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${KALVORO_APP_ID}.xml)
install(FILES packaging/${KALVORO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The hicolor sizes launchers and docks ask for.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES packaging/icons/hicolor/${size}x${size}/${KALVORO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/kalvoro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KALVORO_APP_ID}.svg)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvoro/examples
        FILES_MATCHING PATTERN "*.vuv")
install(FILES packaging/man/kalvoro.1 packaging/man/kalvoro-maker.1 packaging/man/vuvcheck.1
              packaging/man/vuvmake.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The README holds the card-file format and the guide to the four programs. The folder is named
# after the package, not after the project as CMAKE_INSTALL_DOCDIR would be.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalvoro)
