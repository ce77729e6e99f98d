#include "sim/PressedValue.h"

#include "settings/PollingRate.h"

namespace oblen {
namespace {

// Profiles and DPI stages: the mouse reports them from 0, users count them from 1.
PressedValue countedFromOne(std::string_view one, long typed) {
    if (typed >= 1 && typed <= 5) {
        return {static_cast<int>(typed - 1), {}};
    }
    std::string problem = "no " + std::string(one) + " " + std::to_string(typed) + ": " +
                          std::string(one) + "s are numbered 1 to 5";
    if (typed == 0) {
        problem += ", as in the window and tunectl (tunesim no longer counts from 0)";
    }
    return {0, problem};
}

PressedValue within(long typed, long last, std::string_view what) {
    if (typed >= 0 && typed <= last) {
        return {static_cast<int>(typed), {}};
    }
    return {0, "no " + std::string(what) + " " + std::to_string(typed) + ": 0 to " +
                   std::to_string(last)};
}

} // namespace

PressedValue PressedValue::of(std::string_view kind, long typed) {
    if (kind == "profile") {
        return countedFromOne("profile", typed);
    }
    if (kind == "dpi") {
        return countedFromOne("DPI stage", typed);
    }
    if (kind == "rate") {
        const int code = typed > 0 && typed <= 1000 ? pollingRateCode(static_cast<int>(typed)) : 0;
        if (code == 0) {
            return {0,
                    "no polling rate of " + std::to_string(typed) + " Hz: 125, 250, 500 or 1000"};
        }
        return {code, {}};
    }
    if (kind == "lighting") {
        return within(typed, 7, "lighting mode");
    }
    if (kind == "host") {
        return within(typed, 255, "function code");
    }
    return {0, "nothing to press called '" + std::string(kind) + "'"};
}

} // namespace oblen
