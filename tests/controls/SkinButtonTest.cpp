#include "SkinButton.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using Face = SkinButton::Face;
using Colour = SkinButton::Look::Colour;

TEST(SkinButton, PictureAndColourByState) {
    struct Case {
        const char* name;
        SkinButton::State state;
        SkinButton::Look look;
    };
    SkinButton::State s;
    const auto with = [](auto change) {
        SkinButton::State state;
        change(state);
        return state;
    };
    const Case cases[] = {
        {"IndicatorLit", with([](auto& x) { x.indicatorMode = x.indicatorLit = x.hover = true; }), {Face::Hover, Colour::Hover}},
        {"IndicatorDark", with([](auto& x) { x.indicatorMode = x.pressed = true; }), {Face::Normal, Colour::Text}},
        {"PlainChecked", with([](auto& x) { x.checked = x.pressed = true; }), {Face::Pressed, Colour::Text}},
        {"PlainPressed", with([](auto& x) { x.pressed = x.hover = true; }), {Face::Pressed, Colour::Pressed}},
        {"PlainHover", with([](auto& x) { x.hover = x.disabled = true; }), {Face::Hover, Colour::Hover}},
        {"PlainDisabled", with([](auto& x) { x.disabled = true; }), {Face::Disabled, Colour::Text}},
        {"PlainNormal", s, {Face::Normal, Colour::Text}},
        {"ToggleCheckedDisabled", with([](auto& x) { x.toggleMode = x.checked = x.disabled = true; }), {Face::Disabled, Colour::Text}},
        {"ToggleCheckedDisabledPressedLook",
         with([](auto& x) { x.toggleMode = x.checked = x.disabled = x.checkedDisabledUsesPressed = true; }),
         {Face::Pressed, Colour::Text}},
        {"ToggleChecked", with([](auto& x) { x.toggleMode = x.checked = x.hover = true; }), {Face::Pressed, Colour::Hover}},
        {"ToggleHover", with([](auto& x) { x.toggleMode = x.hover = true; }), {Face::Hover, Colour::Hover}},
        {"ToggleDisabled", with([](auto& x) { x.toggleMode = x.disabled = true; }), {Face::Disabled, Colour::Text}},
        {"ToggleNormal", with([](auto& x) { x.toggleMode = x.pressed = true; }), {Face::Normal, Colour::Text}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkinButton::lookOf(c.state), c.look) << c.name;
    }
}

TEST(SkinButton, ToggleClickedTwiceIsUncheckedAgainAndNotifiesTwice) {
    SkinButton button;
    button.resize(40, 20);
    button.setToggleMode(true);
    QSignalSpy clicks(&button, &SkinButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(SkinButton, MissingPicturesAndEmptyCaptionsDrawOnlyTheBackground) {
    SkinButton button;
    button.resize(60, 24);
    button.setBackColor(QColor(10, 20, 30));
    button.setShowCaption(true);
    button.setCaption(QString());
    const QImage drawn = button.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(30, 12), QPoint(59, 23)}) {
        EXPECT_EQ(drawn.pixelColor(p), QColor(10, 20, 30));
    }
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    button.setImages(&red, &red, &red, &red);
    EXPECT_EQ(button.grab().toImage().pixelColor(59, 23), QColor(Qt::red)) << "scaled to the whole button";
    button.setSquare(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(59, 23), QColor(10, 20, 30)) << "square: height x height";
    button.setCaption(QStringLiteral("OK"));
    EXPECT_NE(button.grab().toImage(), drawn);
}

} // namespace
} // namespace oblen
