# How Tamlo installs: the programs in games/ (CMAKE_INSTALL_BINDIR), their read-only files in share/tamlo/, and around them
# what a desktop, a software centre and man look for. Every destination is relative to the
# install prefix, so `cmake --install build --prefix P` and DESTDIR both work, and CPack makes
# the Debian package from the same rules.

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(tamlo_data ${CMAKE_INSTALL_DATADIR}/tamlo)

install(TARGETS tamlo tamlo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY resources/Language/ DESTINATION ${tamlo_data}/Language FILES_MATCHING PATTERN "*.lng")
install(DIRECTORY resources/Help/ DESTINATION ${tamlo_data}/Help
  FILES_MATCHING PATTERN "*.html" PATTERN "*.css")
install(DIRECTORY ${TAMLO_RESOURCE_DIR}/Voices/ DESTINATION ${tamlo_data}/Voices FILES_MATCHING PATTERN "*.wav")

install(FILES resources/desktop/tamlo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TAMLO_RESOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES resources/desktop/${TAMLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages and the changelog are compressed as Debian wants them; -n keeps the name and
# time out, so that two builds give the same bytes.
find_program(TAMLO_GZIP gzip REQUIRED)
set(compressed)
foreach(source resources/man/tamlo.6 resources/man/tamlo-sim.6 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/packaging/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${copy}
    COMMAND ${TAMLO_GZIP} -9nf ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(tamlo_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/tamlo.6.gz ${CMAKE_BINARY_DIR}/packaging/tamlo-sim.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `cpack -G DEB` from a release build: the package tamlo_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TAMLO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${TAMLO_MAKER} <${TAMLO_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Durak and seventy other card games")
# The package's long description, wrapped as the control file wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tamlo is a collection of card games played at a green card table against"
  "computer players, or against one person on another computer over TCP."
  "Its title game is Durak, in 25 kinds with up to four rule variants for two"
  "to six players. Around it stand Poker, Ochko, 1000, King, Hearts, Bura and"
  "other card games, patience games, Memory, a mine-sweeper on cards and card"
  "fortunes. The window speaks Russian, English and German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAMLO_WEB_URL}")
# The libraries come from the binaries; Qt's platform plugins are only recommended by Qt itself,
# and without them the window cannot open. The card decks are optional: Tamlo draws its own faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-cards-data")
include(CPack)
