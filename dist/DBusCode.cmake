# SPDX-License-Identifier: MIT
# The proxies and adaptors qdbusxml2cpp writes include <QtDBus/QtDBus>, all of Qt D-Bus and QtCore:
# three seconds more for each source that includes one. qt_add_dbus_interface and
# qt_add_dbus_adaptor run it through a wrapper that puts the headers the generated code needs in
# its place.
get_target_property(oblen_real_qdbusxml2cpp Qt6::qdbusxml2cpp LOCATION)
set(oblen_dbus_includes "")
foreach(class QDBusAbstractAdaptor QDBusAbstractInterface QDBusConnection QDBusMessage QDBusObjectPath
              QDBusPendingReply QDBusReply QDBusVariant)
    string(APPEND oblen_dbus_includes "#include <QtDBus/${class}>\\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/qdbusxml2cpp.sh.in ${PROJECT_BINARY_DIR}/qdbusxml2cpp.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
get_target_property(configurations Qt6::qdbusxml2cpp IMPORTED_CONFIGURATIONS)
foreach(configuration ${configurations})
    set_target_properties(Qt6::qdbusxml2cpp PROPERTIES
                          IMPORTED_LOCATION_${configuration} ${PROJECT_BINARY_DIR}/qdbusxml2cpp.sh)
endforeach()
