#pragma once

#include "controls/SkinButton.h"
#include "tests/support/NamedControls.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace oblen::test {

// A dialog of the configuration program as the tests work it: shown and active, its
// controls found by name.
inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&window));
}

// What the key display shows.
inline QString shownKeys(QDialog& dialog) {
    SkinButton* keys = control(dialog, "keys");
    return keys->caption();
}

// Steps of a key combination: (device key code, pressed).
inline std::vector<std::pair<int, bool>> steps(const std::array<uint8_t, 189>& sequence) {
    std::vector<std::pair<int, bool>> result;
    for (std::size_t i = 0; i + 2 < sequence.size(); i += 3) {
        if (sequence[i] != 0 || sequence[i + 1] != 0 || sequence[i + 2] != 0) {
            EXPECT_EQ(sequence[i + 1], 5) << "step " << i / 3;
            result.emplace_back(sequence[i], sequence[i + 2] == 0x80);
        }
    }
    return result;
}

} // namespace oblen::test
