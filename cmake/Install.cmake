# SPDX-License-Identifier: MIT
# Install rules; debian/ packages what they install. Everything the desktop sees shares one
# application id.
include(GNUInstallDirs)

set(KALVORO_APP_ID org.kalvoro.Kalvoro)

install(TARGETS kalvoro vuvcheck vuvmake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${KALVORO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
install(FILES packaging/man/kalvoro.1 packaging/man/vuvcheck.1 packaging/man/vuvmake.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
