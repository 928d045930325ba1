# cmake --install: the game in bin, its content (with the interface font) where the game looks
# for it beside its executable (share/brakk/content), a desktop entry and the icon brakk-icon draws.
include(GNUInstallDirs)

set(BRAKK_ICON "${CMAKE_BINARY_DIR}/brakk.png")
add_custom_command(OUTPUT "${BRAKK_ICON}"
  COMMAND brakk-icon "${BRAKK_ICON}" 256
  DEPENDS brakk-icon
  COMMENT "Drawing the desktop icon")
add_custom_target(brakk_icon ALL DEPENDS "${BRAKK_ICON}")

install(TARGETS brakk RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${BRAKK_CONTENT_DIR}/" "${BRAKK_BUILD_CONTENT_DIR}/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/brakk/content")
install(FILES "${CMAKE_SOURCE_DIR}/cmake/brakk.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BRAKK_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
