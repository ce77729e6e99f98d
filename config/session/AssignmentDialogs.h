#pragma once

#include "config/session/FireKeySettings.h"
#include "config/session/KeyCaptureState.h"

#include <optional>
#include <string>

namespace oblen {

// What assigning a function to a button may ask the user. Each question gives nothing when
// the user closed its window without confirming.
class AssignmentDialogs {
  public:
    virtual ~AssignmentDialogs() = default;

    // The change would leave no button with the left click: say so; nothing is changed.
    virtual void warnLeftClickNeeded() = 0;
    // The key dialog in the given mode, opened with the button's keys.
    virtual std::optional<CapturedKeys> captureKeys(CaptureMode mode,
                                                    const CapturedKeys& current) = 0;
    virtual std::optional<FireKeySettings> setUpFireKey(const FireKeySettings& current) = 0;
    // The macro editor; after OK, the name of the macro selected in it (empty for none).
    virtual std::optional<std::string> editMacros() = 0;
};

} // namespace oblen
