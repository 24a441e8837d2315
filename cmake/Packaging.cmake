# Installing and packaging the window build: `cmake --install` lays out a
# prefix (bin/stackserve, share/stackserve/assets, the desktop entry and the
# icon) and `cpack -G DEB` wraps it as stackserve_<version>_<arch>.deb.
# GameSession::FindAssetRoot looks in <prefix>/share/stackserve/assets next
# to bin/, so an unpacked package runs from wherever it lands.
include(GNUInstallDirs)

install(TARGETS stackserve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stackserve/assets
        PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stackserve.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stackserve.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME stackserve)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stack & Serve")
set(CPACK_PACKAGE_CONTACT "Stack & Serve developers <dev@stackserve.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle-arcade restaurant tycoon")
set(CPACK_PACKAGE_DESCRIPTION
    "Run a small restaurant: carry goods from the stations to the counter, serve the queue,\n hire staff and buy your way to new venues.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links come from dpkg-shlibdeps; what it opens at run time
# (the GL/EGL drivers through SDL, the UI font by path) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)

if(SS_BUILD_TESTS)
  # Builds the package, unpacks it into a scratch root and runs the game from
  # there: headless, then a few frames in an offscreen window that save into
  # a scratch XDG data home.
  add_test(NAME package_runs_unpacked
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/unpacked_package_runs.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/package_test)
  set_tests_properties(package_runs_unpacked PROPERTIES LABELS "window;package" TIMEOUT 180
                       RESOURCE_LOCK package_build)
endif()
