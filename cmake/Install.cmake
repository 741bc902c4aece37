# The installed game: the program, its pictures, the launcher, the desktop entry, the metainfo,
# the icons, the manual page and the copyright and changelog; and a Debian package of it all
# through CPack.
set(QO_APP_ID org.quillo.Quillo)

install(TARGETS qo RUNTIME DESTINATION ${QO_INSTALL_LIBEXECDIR})
install(TARGETS qoforecast LIBRARY DESTINATION ${QO_INSTALL_LIBEXECDIR})
# A stripped install (the package) leaves out the compilers' notes too, as Debian strips.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file $<TARGET_FILE_NAME:qo> $<TARGET_FILE_NAME:qoforecast>)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QO_INSTALL_LIBEXECDIR}/\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/big DESTINATION ${QO_INSTALL_DATADIR} FILES_MATCHING
        PATTERN "*.jpg")

file(RELATIVE_PATH QO_PROGRAM_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${QO_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${QO_INSTALL_LIBEXECDIR}/qo)
configure_file(${PROJECT_SOURCE_DIR}/data/quillo.in ${PROJECT_BINARY_DIR}/quillo @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/quillo DESTINATION ${QO_INSTALL_BINDIR})

# The manual pages, English and Russian, and the changelog, compressed as Debian keeps them (no
# time stamp inside).
set(QO_GZIPPED "")
foreach(doc quillo.6 man/ru/quillo.6 changelog)
  get_filename_component(folder docs/${doc} DIRECTORY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/docs/${doc}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/${doc} > docs/${doc}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/data/${doc}
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
  list(APPEND QO_GZIPPED ${PROJECT_BINARY_DIR}/docs/${doc}.gz)
endforeach()
add_custom_target(qo_docs ALL DEPENDS ${QO_GZIPPED})
add_dependencies(qo qo_docs)
install(FILES ${PROJECT_BINARY_DIR}/docs/quillo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/docs/man/ru/quillo.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
install(FILES ${PROJECT_BINARY_DIR}/docs/changelog.gz ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quillo)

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
# Qt's Wayland platform is a dependency, not a recommendation: on a Wayland session without
# XWayland the game cannot start without it, and an install without recommendations would
# leave it out.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n, qt6-qpa-plugins, \
qt6-wayland, sound-theme-freedesktop, libqt6charts6, libcanberra0")
# libcanberra is opened with the first sound, so it is named above; its sound-server backend:
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
# Debian shows the long description as it stands: lines of under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Every game hour the student sleeps, sits lectures, drinks beer or works as a
loader; five vital levels rise and fall, and one at zero kills him. Each
semester ends in an exam session, and the ten best students are kept from
game to game. The game speaks Russian.")
set(CPACK_STRIP_FILES ON)
include(CPack)
