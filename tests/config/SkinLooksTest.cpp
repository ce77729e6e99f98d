// The looks a user tells a control's state by, in the shipped skin's pictures: every skinned
// button that can be switched off looks off, every kind of control shows the keyboard focus
// (on the accent-edged checked tab as well), and Qt's own dialogs are dark like the skin.
#include "config/MainWindowLayout.h"
#include "config/macro/editor/MacroEditorLayout.h"
#include "config/pages/DpiNumber.h"
#include "config/pages/PerformanceLayout.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"
#include "controls/SkinPalette.h"
#include "controls/WindowSkin.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

// How far apart two colours of a pixel must be: plainly told apart, and in strong contrast.
constexpr int kPlain = 40;
constexpr int kContrast = 96;

// Pixels whose colours lie at least that far apart.
int differing(const QImage& a, const QImage& b, int distanceAtLeast) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int distance = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                 std::abs(qBlue(p) - qBlue(q));
            count += distance >= distanceAtLeast ? 1 : 0;
        }
    }
    return count;
}

class SkinLooks : public ::testing::Test {
  protected:
    SkinLooks() {
        // Controls without a background of their own lie on the silver page panel.
        m_window.resize(400, 300);
        QPalette panel = m_window.palette();
        panel.setColor(QPalette::Window, QColor(0xC4, 0xCB, 0xD5));
        m_window.setPalette(panel);
        m_window.setAutoFillBackground(true);
        m_window.show();
        m_window.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_window);
    }
    void SetUp() override { ASSERT_TRUE(m_active) << "focus needs an active window"; }

    WindowSkin m_skin{OBLEN_SKIN_ROOT};
    QWidget m_window;
    bool m_active = false;
};

struct OffCase {
    const char* name;
    const Pictures* pictures;
    QSize size;
    const char* caption;
};

TEST_F(SkinLooks, EveryButtonThatCanBeSwitchedOffLooksOff) {
    const OffCase cases[] = {
        {"Apply and the other commands", &MainWindowLayout::kCommandPictures, {93, 26}, "Apply"},
        {"the macro editor's OK and Close", &MacroEditorLayout::kOkPictures, {89, 25}, "OK"},
        {"the macro editor's plates", &MacroEditorLayout::kPlatePictures, {101, 18}, "New"},
        {"record", &MacroEditorLayout::kStartPictures, {30, 23}, ""},
        {"stop recording", &MacroEditorLayout::kStopPictures, {30, 23}, ""},
        {"a check box", &MacroEditorLayout::kCheckBoxPictures, {16, 16}, ""},
    };
    for (const OffCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton* button = m_skin.button(&m_window, QRect(QPoint(10, 10), c.size), *c.pictures,
                                           QString::fromLatin1(c.caption));
        button->show();
        const QImage on = button->grab().toImage();
        button->setEnabled(false);
        const QImage off = button->grab().toImage();
        EXPECT_GT(differing(on, off, kPlain), c.size.width() * c.size.height() / 8);
        delete button;
    }
}

struct FocusCase {
    const char* name;
    std::function<QWidget*(WindowSkin&, QWidget*)> make;
};

const FocusCase kFocusCases[] = {
    {"the checked page tab",
     [](WindowSkin& skin, QWidget* parent) -> QWidget* {
         SkinButton* tab = skin.button(parent, QRect(10, 10, 162, 20),
                                       MainWindowLayout::kTabPictures, QStringLiteral("Buttons"));
         tab->setToggleMode(true);
         tab->setChecked(true);
         return tab;
     }},
    {"a command",
     [](WindowSkin& skin, QWidget* parent) -> QWidget* {
         return skin.button(parent, QRect(10, 10, 93, 26), MainWindowLayout::kCommandPictures,
                            QStringLiteral("Apply"));
     }},
    {"a profile button",
     [](WindowSkin& skin, QWidget* parent) -> QWidget* {
         return skin.button(parent, QRect(10, 10, 85, 19), MainWindowLayout::kProfilePictures,
                            QStringLiteral("Profile 1"));
     }},
    {"a check box",
     [](WindowSkin& skin, QWidget* parent) -> QWidget* {
         return skin.checkBox(parent, QRect(10, 10, 60, 16), QStringLiteral("125"), 14, Qt::black);
     }},
    {"a DPI slider",
     [](WindowSkin& skin, QWidget* parent) -> QWidget* {
         return skin.slider(parent, QRect(10, 10, 22, 181), Qt::Vertical, 1,
                            MainWindowLayout::kXSliderPictures, 1, 92);
     }},
    {"a list",
     [](WindowSkin&, QWidget* parent) -> QWidget* {
         auto* list = new SkinListBox(parent);
         list->setGeometry(10, 10, 175, 120);
         list->addItem(QStringLiteral("Macro"));
         return list;
     }},
    {"an edit field",
     [](WindowSkin&, QWidget* parent) -> QWidget* {
         auto* edit = new SkinLineEdit(parent);
         edit->setGeometry(10, 10, 120, 24);
         return edit;
     }},
    {"a stage's DPI number",
     [](WindowSkin&, QWidget* parent) -> QWidget* {
         auto* number = new DpiNumber(parent);
         number->setGeometry(10, 10, 33, 13);
         number->setText(QStringLiteral("800"));
         return number;
     }},
};

TEST_F(SkinLooks, EveryKindOfControlShowsTheKeyboardFocus) {
    for (const FocusCase& c : kFocusCases) {
        SCOPED_TRACE(c.name);
        QWidget* control = c.make(m_skin, &m_window);
        control->show();
        QWidget other(&m_window);
        other.setFocusPolicy(Qt::StrongFocus);
        other.setFocus(Qt::MouseFocusReason);
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = control->grab().toImage();
        // At least the frame's outer line all round.
        const QSize size = control->size();
        EXPECT_GE(differing(unfocused, focused, kContrast), 2 * (size.width() + size.height()) - 8);
        delete control;
    }
}

TEST_F(SkinLooks, QtsOwnDialogsAreDarkWithLightText) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(SkinPalette::palette());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Export"),
                    QStringLiteral("The file exists already. Replace it?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    const QImage shot = box.grab().toImage();
    QApplication::setPalette(before);
    long dark = 0, light = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            dark += grey < 64 ? 1 : 0;
            light += grey > 192 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, shot.width() * shot.height() * 3 / 4) << "a dark body";
    EXPECT_GT(light, 50) << "light text on it";
}

} // namespace
} // namespace oblen
