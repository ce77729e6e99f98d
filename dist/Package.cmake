# SPDX-License-Identifier: MIT
# The Debian package: "cpack -G DEB" in the build folder (of a build configured with
# -DOBLEN_DEB_BUILDFLAGS=ON, for Debian's hardening).
set(CPACK_PACKAGE_NAME ${OBLEN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${OBLEN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration suite for the Oblen KX7 gaming mouse")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The agent tunelink keeps the mouse in step with its five profiles,\n"
    "performs the host functions its buttons ask for and applies its\n"
    "pointer settings. tunedeck sets up the buttons, DPI stages, lighting\n"
    "and macros; tunectl edits profiles and macros from the command line;\n"
    "tunesim emulates the mouse.")
set(CPACK_PACKAGE_FILE_NAME_DEB DEB-DEFAULT)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OBLEN_PROJECT_URL}")
# Library dependencies come from dpkg-shlibdeps; what is loaded at run time is named here:
# Qt's platform plugins, and the session bus the programs talk over.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, default-dbus-session-bus | dbus-session-bus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The suite's install component only: cpack's install then writes install_manifest_<component>
# and leaves install_manifest.txt to "cmake --install".
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${OBLEN_PACKAGE_NAME};/")
# Installs into the package's staging folder with DESTDIR, so that the autostart entry under
# /etc lands in the package and not on the building machine.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The maintainer scripts reload udev; they are named, so that cpack adds none of its own (it
# would call ldconfig for libkeytap.so, which lies in the suite's own folder).
foreach(script postinst postrm)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/${script} ${CMAKE_CURRENT_BINARY_DIR}/debian/${script}
                   COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/${script})
endforeach()
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The staged programs are stripped as Debian strips them (PackageStaging.cmake), and the
# package is built once more by dpkg-deb with every time stamp at the newest release's date,
# so that two packages of one tree are the same bytes (PackageRepack.cmake).
find_program(OBLEN_DPKG_DEB dpkg-deb)
set(CPACK_STRIP_FILES OFF)
set(CPACK_OBLEN_STRIP "${CMAKE_STRIP}")
set(CPACK_OBLEN_HARDENED ${OBLEN_DEB_BUILDFLAGS})
set(CPACK_OBLEN_DPKG_DEB "${OBLEN_DPKG_DEB}")
set(CPACK_OBLEN_SOURCE_DATE_EPOCH ${OBLEN_SOURCE_DATE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/PackageStaging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/PackageRepack.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
