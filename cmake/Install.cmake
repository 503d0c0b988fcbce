# Where the program's files go (XDG places) and the Debian package CPack builds from them.
install(TARGETS kantiro-cli kantiro-play RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/desktop/kantiro4.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/kantiro4.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/songs/alle-meine-entchen.mid data/songs/alle-meine-entchen-akkorde.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/kantiro4/songs)
install(DIRECTORY docs/manual/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/manual)
# GPL-3.0-or-later (zita-resampler and the Rubber Band Library decide it): the licence text and
# the Debian package's copyright file say so.
install(FILES LICENSE data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME kantiro4)
set(CPACK_PACKAGE_VENDOR "Brevon")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Midi-Dateien für den Live-Einsatz mit Liedtexten vorbereiten")
set(CPACK_PACKAGE_CONTACT "Kantiro 4 <kantiro4@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, qt6-translations-l10n")
include(CPack)
