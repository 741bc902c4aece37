# The installed game: the program, its pictures, the launcher, the desktop entry, the metainfo
# and the icons; and a Debian package of it all through CPack.
set(QO_APP_ID org.quillo.Quillo)
set(QO_DATADIR ${CMAKE_INSTALL_DATADIR}/quillo)
set(QO_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/quillo)

install(TARGETS qo RUNTIME DESTINATION ${QO_LIBEXECDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/big DESTINATION ${QO_DATADIR} FILES_MATCHING
        PATTERN "*.jpg")

file(RELATIVE_PATH QO_PROGRAM_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${QO_LIBEXECDIR}/qo)
configure_file(${PROJECT_SOURCE_DIR}/data/quillo.in ${PROJECT_BINARY_DIR}/quillo @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/quillo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/${QO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${QO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(EXISTS ${PROJECT_SOURCE_DIR}/data/icons/quillo.svg)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quillo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/data/icons/hicolor)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons FILES_MATCHING PATTERN "*.png")
endif()

set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VENDOR "Quillo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keep a Minsk university student alive and studying")
set(CPACK_PACKAGE_CONTACT "Quillo <quillo@example.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_PACKAGE_DESCRIPTION
    "Every game hour the student sleeps, sits lectures, drinks beer or works as a loader; five \
vital levels rise and fall, and one at zero kills him. Each semester ends in an exam session, \
and the ten best students are kept from game to game. The game speaks Russian.")
set(CPACK_STRIP_FILES ON)
include(CPack)
