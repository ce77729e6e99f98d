#pragma once

#include <string>

namespace oblen {

// A short message on the desktop, shown for a moment by the session's notification server.
struct DesktopNotice {
    enum class Kind {
        MouseChange, // a change made on the mouse, or a profile switched for an application
        Write,       // a write that did not reach the mouse, or was finished later
    };
    Kind kind = Kind::MouseChange;
    std::string summary;
    std::string body;

    bool operator==(const DesktopNotice&) const = default;
};

// Where the agent's notices go. Each notice takes the place of the one shown before, so a
// row of presses on the mouse leaves one notice, not a pile.
class DesktopNotices {
  public:
    virtual ~DesktopNotices() = default;
    virtual void show(const DesktopNotice& notice) = 0;
};

} // namespace oblen
