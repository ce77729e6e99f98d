#pragma once

#include "controls/SkinButton.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace oblen::test {

// The control of window found by its object name; a test failure when there is none.
template <typename Control = SkinButton>
Control* control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A left click on the button of window with that name, as the user's.
inline void click(const QWidget& window, const QString& name) {
    QTest::mouseClick(control(window, name), Qt::LeftButton);
}

} // namespace oblen::test
