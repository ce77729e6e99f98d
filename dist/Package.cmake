# The Debian package: "cpack -G DEB" in the build folder.
set(CPACK_PACKAGE_NAME oblen-kx7)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${OBLEN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration suite for the Oblen KX7 gaming mouse")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The agent tunelink keeps the mouse in step with its five profiles, performs the host\n"
    "functions its buttons ask for and applies its pointer settings; tunectl edits profiles\n"
    "and macros from the command line; tunesim emulates the mouse.")
set(CPACK_PACKAGE_FILE_NAME_DEB DEB-DEFAULT)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OBLEN_PROJECT_URL}")
# Library dependencies come from dpkg-shlibdeps; what is loaded at run time is named here:
# Qt's platform plugins, and the session bus the programs talk over.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, default-dbus-session-bus | dbus-session-bus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# Installs into the package's staging folder with DESTDIR, so that the autostart entry under
# /etc lands in the package and not on the building machine.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_BINARY_DIR}/debian/postinst
               COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/debian/conffiles
                                       ${CMAKE_CURRENT_BINARY_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
