#include "controls/SkinLabel.h"
#include "controls/SkinLineEdit.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

// A window whose background is a picture: left half green, right half blue.
class PictureWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, width() / 2, height(), Qt::green);
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), Qt::blue);
    }
};

TEST(SkinLabel, ANewTextLeavesNoTraceOfTheOld) {
    PictureWindow window;
    window.resize(200, 40);
    SkinLabel label(&window);
    label.setGeometry(0, 0, 200, 40);
    label.setFont(30, 700);
    label.setText(QStringLiteral("WWWWWWWW"));
    const QImage before = window.grab().toImage();
    label.setText(QString());
    const QImage after = window.grab().toImage();
    EXPECT_NE(before, after);
    EXPECT_EQ(after.pixelColor(20, 20), QColor(Qt::green))
        << "the picture shows where the old text was";
    EXPECT_EQ(after.pixelColor(180, 20), QColor(Qt::blue));
    label.setBackColor(Qt::black);
    EXPECT_EQ(window.grab().toImage().pixelColor(20, 20), QColor(Qt::black))
        << "an opaque back colour";
}

// Like the system's static text, a label too narrow for its text goes on on a second line.
TEST(SkinLabel, ALongTextWrapsAtAWord) {
    PictureWindow window;
    window.resize(200, 60);
    SkinLabel label(&window);
    label.setGeometry(0, 0, 200, 60);
    label.setFont(20, 700);
    label.setTextColor(Qt::white);
    label.setText(QStringLiteral("Short"));
    auto inkBelow = [&](int top) {
        const QImage image = window.grab().toImage();
        for (int y = top; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::white)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(inkBelow(28));
    label.setText(QStringLiteral("Several words that cannot fit on one line"));
    EXPECT_TRUE(inkBelow(28)) << "the rest of the text is on the next line";
}

TEST(SkinLineEdit, KeyUpOnlyWhenAskedForAndFocusChanges) {
    QWidget window;
    SkinLineEdit edit(&window);
    QLineEdit other(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "focus needs an active window";
    other.setFocus();
    QSignalSpy keys(&edit, &SkinLineEdit::keyReleased);
    QSignalSpy focus(&edit, &SkinLineEdit::focusChanged);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(keys.count(), 0) << "no key-up notification unless asked for";
    edit.setNotifyKeyUp(true);
    QTest::keyClick(&edit, Qt::Key_7);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 0x37);
    EXPECT_EQ(edit.text(), QStringLiteral("57"));
    other.setFocus();
    ASSERT_EQ(focus.count(), 2);
    EXPECT_EQ(focus.at(0).at(0).toInt(), SkinLineEdit::kFocusGained);
    EXPECT_EQ(focus.at(1).at(0).toInt(), SkinLineEdit::kFocusLost);
}

} // namespace
} // namespace oblen
