#include "platform/DBusSessionLocker.h"

#include "settings/Log.h"

#include <gio/gio.h>

namespace oblen {
namespace {

struct LockCall {
    GBusType bus;
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
};

constexpr LockCall kCalls[] = {
    {G_BUS_TYPE_SESSION, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
     "org.freedesktop.ScreenSaver", "Lock"},
    {G_BUS_TYPE_SESSION, "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
     "Lock"},
    {G_BUS_TYPE_SYSTEM, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
     "org.freedesktop.login1.Session", "Lock"},
};

bool call(const LockCall& c) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(c.bus, nullptr, &error);
    if (bus == nullptr) {
        g_clear_error(&error);
        return false;
    }
    GVariant* reply =
        g_dbus_connection_call_sync(bus, c.service, c.path, c.interface, c.method, nullptr, nullptr,
                                    G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, &error);
    g_object_unref(bus);
    if (reply == nullptr) {
        logDebug(LogLayer::Platform, std::string(c.service) + " did not lock: " + error->message);
        g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

bool DBusSessionLocker::lock() {
    for (const auto& c : kCalls) {
        if (call(c)) {
            return true;
        }
    }
    return false;
}

} // namespace oblen
