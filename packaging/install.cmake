# The program installed as Debian lays programs out (cmake --install <build>
# --prefix <P>): <P>/bin/kvt-serovanta, the files a new program folder starts
# with in <P>/share/kvt-serovanta (found from the program's own place, see
# core/program_folder.h), the menu entry and the icon (drawn by
# tools/make_icon.py); and the Debian package of the same tree under /usr
# (cpack -G DEB).
include(GNUInstallDirs)

set(KVT_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KVT_ICON_SIZES 16 32 48 64 128 256)

if(TARGET kvt-serovanta)
  # The windows' icon, from the program itself wherever it lies.
  target_sources(kvt-serovanta PRIVATE ${KVT_PACKAGING_DIR}/icons/kvt-serovanta.qrc)
  install(TARGETS kvt-serovanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The menu entry names the installed program by its full path, made when
  # installing, so that an entry under any prefix starts it.
  install(CODE "set(KVT_DESKTOP_ENTRY_IN \"${KVT_PACKAGING_DIR}/kvt-serovanta.desktop.in\")
    set(KVT_DESKTOP_ENTRY_MADE \"${CMAKE_BINARY_DIR}/packaging/kvt-serovanta.desktop\")
    set(KVT_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(KVT_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
  install(SCRIPT ${KVT_PACKAGING_DIR}/install_desktop_entry.cmake)
  install(FILES ${KVT_PACKAGING_DIR}/icons/kvt-serovanta.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size IN LISTS KVT_ICON_SIZES)
    install(FILES ${KVT_PACKAGING_DIR}/icons/kvt-serovanta-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME kvt-serovanta.png)
  endforeach()
endif()

# The shipped defaults as the build leaves them, the reduced tables it makes
# into data/ridotti included, and their list (.elenco), by which a start
# tells what a copy of them lacks. The ".keep" that holds a folder with no
# file of its own goes with it, so that no folder is installed empty (a start
# passes hidden files over: they are no files of the program).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kvt-serovanta)
install(CODE "set(KVT_DATA \"${CMAKE_SOURCE_DIR}/data\")
  set(KVT_LIST_MADE \"${CMAKE_BINARY_DIR}/packaging/.elenco\")
  set(KVT_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${KVT_PACKAGING_DIR}/install_shipped_list.cmake)

# What a Debian package's documentation holds: the copyright in the
# machine-readable form, the changelog and the manual page, compressed as
# Debian wants them (gzip -9, no name or time inside).
if(TARGET kvt-serovanta)
  find_program(KVT_GZIP gzip REQUIRED)
  set(made ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${KVT_PACKAGING_DIR}/kvt-serovanta.1.in ${made}/kvt-serovanta.1 @ONLY)
  add_custom_command(OUTPUT ${made}/kvt-serovanta.1.gz ${made}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${KVT_PACKAGING_DIR}/changelog ${made}/changelog
    COMMAND ${KVT_GZIP} -9nf ${made}/changelog
    COMMAND ${KVT_GZIP} -9nkf ${made}/kvt-serovanta.1
    DEPENDS ${KVT_PACKAGING_DIR}/changelog ${made}/kvt-serovanta.1
    COMMENT "The manual page and the changelog, compressed"
    VERBATIM)
  add_custom_target(kvt_package_documents ALL DEPENDS ${made}/kvt-serovanta.1.gz ${made}/changelog.gz)
  install(FILES ${made}/kvt-serovanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${KVT_PACKAGING_DIR}/copyright ${made}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvt-serovanta)
endif()

# The Debian package: kvt-serovanta_<version>_<arch>.deb. Its libraries are
# found by dpkg-shlibdeps; the fonts, the General MIDI sound font and the
# sound theme the program uses are named. A newer package installed over an
# older one leaves every user's program folder alone: the program brings the
# new defaults into it at its next start.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvt-serovanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KVT")
# A placeholder of the project's own (the reserved example domain) until it
# has a mail address; packaging/changelog signs with the same.
set(CPACK_PACKAGE_CONTACT "KVT-Serovanta <kvt-serovanta@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sistemi per la Serovanta: archivio, sviluppi, ridotti, stampa delle schedine")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Il programma per giocatori e ricevitorie della Serovanta: tiene l'archivio\ndelle estrazioni e intorno ad esso costruisce, filtra, sviluppa, riduce,\nanalizza, controlla, salva e stampa sistemi di colonne di 5 numeri.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-liberation2, timgm6mb-soundfont, sound-theme-freedesktop")
# Qt's own Italian texts for its file, print and colour dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
