# What `cmake --install` puts where, in two components: `game` (the deepvein package) and
# `server` (the deepvein-server package). Paths follow GNUInstallDirs, so any prefix works; the
# game finds its assets relative to its own location (engine/assets/TextAssets).
set(DEEPVEIN_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/deepvein/assets)
# With the /usr prefix (a package) settings go to /etc itself, not below the prefix.
cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_FULL_SYSCONFDIR}" _sysconf_below_prefix)
if(_sysconf_below_prefix)
  set(_sysconf ${CMAKE_INSTALL_SYSCONFDIR})
else()
  set(_sysconf ${CMAKE_INSTALL_FULL_SYSCONFDIR})
endif()
set(DEEPVEIN_SERVER_CONFIG ${CMAKE_INSTALL_FULL_SYSCONFDIR}/deepvein/deepvein-server.conf)
# systemd reads units from /usr/lib, /lib and /etc only: below the prefix for a package.
set(DEEPVEIN_SYSTEMD_UNIT_DIR lib/systemd/system CACHE STRING
  "Where the server's systemd unit is installed, relative to the prefix")

set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

# The game.
install(TARGETS deepvein RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${DEEPVEIN_ASSETS_INSTALL_DIR}
  COMPONENT game)
install(FILES ${_packaging}/deepvein.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/deepvein.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${_packaging}/deepvein.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The server.
install(TARGETS deepvein-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
configure_file(${_packaging}/deepvein-server.service.in
  ${PROJECT_BINARY_DIR}/packaging/deepvein-server.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/deepvein-server.service
  DESTINATION ${DEEPVEIN_SYSTEMD_UNIT_DIR} COMPONENT server)
# Settings may hold a database password or the token key: never world-readable.
install(FILES ${_packaging}/deepvein-server.conf DESTINATION ${_sysconf}/deepvein
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ COMPONENT server)
install(FILES ${_packaging}/deepvein-server.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/docs/SERVER.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/deepvein-server
  COMPONENT server)
