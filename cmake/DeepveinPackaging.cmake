# `cpack -G DEB` in a build folder: one .deb per component, deepvein and deepvein-server, with
# their library dependencies worked out by dpkg-shlibdeps from the programs themselves.
set(CPACK_PACKAGE_NAME deepvein)
set(CPACK_PACKAGE_VENDOR "Deepvein developers")
set(CPACK_PACKAGE_CONTACT "Deepvein developers <dev@deepvein.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://deepvein.invalid")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME deepvein)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# Texts are drawn in DejaVu Sans (engine/backend/sdl/FontCache).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
# Reminders go through systemd's user timers or notify-send when either is there.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "systemd, libnotify-bin")
# The first line is the package's summary.
set(CPACK_COMPONENT_GAME_DESCRIPTION "Idle gold-mining game
Tap the ore block for gold, level the pickaxe, hire miners for idle income, run equipment,
machines and timed boosts, complete quests and compare lifetime statistics on leaderboards.
Progress is kept by a Deepvein server, or by one the game runs itself.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME deepvein-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "postgresql, redis-server")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/deb/server/conffiles
  ${PROJECT_SOURCE_DIR}/packaging/deb/server/postinst
  ${PROJECT_SOURCE_DIR}/packaging/deb/server/prerm
  ${PROJECT_SOURCE_DIR}/packaging/deb/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "Backend of the Deepvein game
Identity, player documents and leaderboards for Deepvein players over HTTP, on SQLite or
PostgreSQL, with optional Redis for several servers. Runs as a hardened systemd service.")

include(CPack)
