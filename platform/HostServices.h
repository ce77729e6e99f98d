#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace oblen {

enum class KeyDirection { Press, Release };

// Synthesizes key events for the focused window, by virtual key.
class KeySynthesizer {
  public:
    virtual ~KeySynthesizer() = default;
    virtual void key(uint8_t virtualKey, KeyDirection direction) = 0;
};

// Locks the user's session.
class SessionLocker {
  public:
    virtual ~SessionLocker() = default;
    virtual bool lock() = 0;
};

// The desktop's default browser and mail program.
class DesktopLauncher {
  public:
    virtual ~DesktopLauncher() = default;
    // Starts the default web browser without an address, so that it shows its home page.
    virtual bool openBrowserHome() = 0;
    // The default mail program's command line, its program path in double quotes; empty
    // when there is none.
    virtual std::string mailCommand() = 0;
    // Starts a program without arguments and without waiting for it.
    virtual bool runProgram(const std::string& path) = 0;
};

// Everything the host actions need from the platform; the pause is injectable for tests.
struct HostServices {
    KeySynthesizer& keys;
    SessionLocker& locker;
    DesktopLauncher& launcher;
    std::function<void(std::chrono::milliseconds)> pause;
};

} // namespace oblen
