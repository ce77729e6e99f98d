#pragma once

#include <array>
#include <utility>

namespace oblen {

// The polling-rate codes the profile files and the mouse use (PollingRate), and the rates in
// Hz they stand for.
inline constexpr std::array<std::pair<int, int>, 4> kPollingRates{
    {{1, 1000}, {2, 500}, {4, 250}, {8, 125}}};

// The rate of a code in Hz; 0 for a code that stands for none.
constexpr int pollingRateHz(int code) {
    for (const auto& [c, hz] : kPollingRates) {
        if (c == code) {
            return hz;
        }
    }
    return 0;
}

// The code of a rate in Hz; 0 for a rate that has none.
constexpr int pollingRateCode(int hz) {
    for (const auto& [code, h] : kPollingRates) {
        if (h == hz) {
            return code;
        }
    }
    return 0;
}

} // namespace oblen
