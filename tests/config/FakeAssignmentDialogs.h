#pragma once

#include "config/session/AssignmentDialogs.h"

#include <optional>
#include <string>

namespace oblen::test {

// Answers the button page's questions as a test says, and keeps what each was opened with.
class FakeAssignmentDialogs final : public AssignmentDialogs {
  public:
    void warnLeftClickNeeded() override { ++warnings; }
    std::optional<CapturedKeys> captureKeys(CaptureMode mode,
                                            const CapturedKeys& current) override {
        captureMode = mode;
        captureStart = current;
        return keys;
    }
    std::optional<FireKeySettings> setUpFireKey(const FireKeySettings& current) override {
        fireStart = current;
        return fire;
    }
    std::optional<std::string> editMacros() override {
        ++editorOpened;
        return macro;
    }

    int warnings = 0;
    std::optional<CaptureMode> captureMode;
    CapturedKeys captureStart;
    std::optional<CapturedKeys> keys;
    std::optional<FireKeySettings> fireStart;
    std::optional<FireKeySettings> fire;
    int editorOpened = 0;
    std::optional<std::string> macro;
};

} // namespace oblen::test
