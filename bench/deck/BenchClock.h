#pragma once

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Timing and watching the screen, for the benchmarks of the configuration program.
namespace oblen::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Polls until done says so, pollUs apart; false when it did not within timeoutMs.
inline bool waitFor(const std::function<bool()>& done, double timeoutMs = 20000,
                    unsigned long pollUs = 500) {
    const auto start = Clock::now();
    while (!done()) {
        if (msSince(start) > timeoutMs) {
            return false;
        }
        QThread::usleep(pollUs);
    }
    return true;
}

inline QRgb pixel(int x, int y) {
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
}

} // namespace oblen::bench
