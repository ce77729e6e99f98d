#pragma once

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace oblen::test {

// Runs the calling thread's event loop until done() holds, at most timeout; whether it holds.
// For what the test's own objects bring about: replies, signals, windows.
inline bool waitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Looks whether done() holds every 10 ms, at most timeout, running nothing else on the calling
// thread meanwhile; whether it holds. For what other processes bring about, and for threads
// that must not deliver the test's events.
inline bool pollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace oblen::test
