#include "platform/GSettingsPointerBackend.h"

#include "platform/X11PointerBackend.h"

#include <cstring>
#include <gio/gio.h>

namespace oblen {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
constexpr int kDefaultThreshold1 = 6;
constexpr int kDefaultThreshold2 = 10;

} // namespace

std::unique_ptr<GSettingsPointerBackend> GSettingsPointerBackend::open() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (schema == nullptr) {
        return nullptr;
    }
    g_settings_schema_unref(schema);
    return std::unique_ptr<GSettingsPointerBackend>(
        new GSettingsPointerBackend(g_settings_new(kSchema)));
}

GSettingsPointerBackend::~GSettingsPointerBackend() {
    g_settings_sync();
    g_object_unref(m_settings);
}

std::optional<int> GSettingsPointerBackend::pointerSpeed() {
    // Unset, the key reads as the schema's default, which nobody chose.
    GVariant* value = g_settings_get_user_value(m_settings, "speed");
    if (value == nullptr) {
        return std::nullopt;
    }
    const double speed = g_variant_get_double(value);
    g_variant_unref(value);
    return speedOfLibinput(speed);
}

std::optional<MouseParameters> GSettingsPointerBackend::mouseParameters() {
    gchar* profile = g_settings_get_string(m_settings, "accel-profile");
    const int level = std::strcmp(profile, "flat") == 0 ? 0 : 1;
    g_free(profile);
    return MouseParameters{kDefaultThreshold1, kDefaultThreshold2, level};
}

void GSettingsPointerBackend::setDoubleClickTime(int milliseconds) {
    g_settings_set_int(m_settings, "double-click", milliseconds);
    g_settings_sync();
}

void GSettingsPointerBackend::setMouseParameters(const MouseParameters& parameters) {
    g_settings_set_string(m_settings, "accel-profile", parameters.level == 0 ? "flat" : "adaptive");
    g_settings_sync();
}

void GSettingsPointerBackend::setPointerSpeed(int speed) {
    g_settings_set_double(m_settings, "speed", libinputSpeedOf(speed));
    g_settings_sync();
}

} // namespace oblen
