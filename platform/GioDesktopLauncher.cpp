#include "platform/GioDesktopLauncher.h"

#include "settings/Log.h"

#include <gio/gio.h>

namespace oblen {
namespace {

struct AppInfo {
    GAppInfo* info;
    ~AppInfo() {
        if (info) {
            g_object_unref(info);
        }
    }
};

} // namespace

bool GioDesktopLauncher::openBrowserHome() {
    AppInfo browser{g_app_info_get_default_for_uri_scheme("https")};
    if (browser.info == nullptr) {
        return false;
    }
    GError* error = nullptr;
    const bool launched = g_app_info_launch(browser.info, nullptr, nullptr, &error);
    if (error) {
        logWarning(LogLayer::Platform, std::string("cannot start the browser: ") + error->message);
        g_error_free(error);
    }
    return launched;
}

std::string GioDesktopLauncher::mailCommand() {
    AppInfo mail{g_app_info_get_default_for_uri_scheme("mailto")};
    if (mail.info == nullptr) {
        return {};
    }
    const char* executable = g_app_info_get_executable(mail.info);
    if (executable == nullptr || *executable == '\0') {
        return {};
    }
    // The program path in quotes, as a registered mail command line has it, then whatever
    // the desktop entry passes after it.
    gchar* resolved = g_find_program_in_path(executable);
    std::string command = std::string("\"") + (resolved ? resolved : executable) + "\"";
    g_free(resolved);
    if (const char* line = g_app_info_get_commandline(mail.info)) {
        const std::string full = line;
        const std::size_t space = full.find(' ');
        if (space != std::string::npos) {
            command += full.substr(space);
        }
    }
    return command;
}

bool GioDesktopLauncher::runProgram(const std::string& path) {
    // The program alone, without a shell in between: the path is run, never interpreted.
    gchar* argv[] = {const_cast<gchar*>(path.c_str()), nullptr};
    GError* error = nullptr;
    const bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr,
                                       nullptr, nullptr, &error);
    if (error) {
        logWarning(LogLayer::Platform, "cannot start " + path + ": " + error->message);
        g_error_free(error);
    }
    return started;
}

} // namespace oblen
