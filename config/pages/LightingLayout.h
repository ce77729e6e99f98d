#pragma once

#include "controls/SkinLayout.h"
#include "settings/LedModeState.h"

#include <QRgb>
#include <array>
#include <cstdint>

// Where the controls of page 3 (lighting) lie in the main window, what they show, and which of
// them each lighting mode uses: rectangles in window pixels, captions as keys of [General].
namespace oblen::MainWindowLayout {

inline constexpr int kModeCount = 8;

// What the mode and colour buttons fill under their pictures: the tray of the lighting picture.
inline constexpr QRgb kLightingTray = 0x272727;

// Eight mode buttons, four above the lighting picture and four below it; dark captions.
constexpr QRect modeButton(int m) {
    const int left = 100 + 150 * (m % 4);
    const int top = m < 4 ? 210 : 480;
    return edges(left, top, left + 150, top + 26);
}
constexpr int modeCaptionKey(int m) {
    return 80 + m;
}
inline constexpr Pictures kUpperModePictures{
    "buttons/color-mode-page-1.png", "buttons/color-mode-page-1.png",
    "buttons/color-mode-page-2.png", "buttons/color-mode-page-1.png"};
inline constexpr Pictures kLowerModePictures{
    "buttons/color-mode-page-3.png", "buttons/color-mode-page-3.png",
    "buttons/color-mode-page-4.png", "buttons/color-mode-page-3.png"};
inline constexpr int kModeFontHeight = 17;

// Seven colour buttons, each one picture, and the colour (0x00BBGGRR) it stores.
struct ColourButton {
    const char* picture;
    int32_t colour;
};
inline constexpr std::array<ColourButton, 7> kColourButtons{{
    {"background/红色.png", 0x000000FF},
    {"background/绿色.png", 0x0000FF00},
    {"background/蓝色.png", 0x00FF0000},
    {"background/青色.png", 0x00FFFF00},
    {"background/黄色.png", 0x0000FFFF},
    {"background/紫色.png", 0x00FF00FF},
    {"background/白色.png", 0x00FFFFFF},
}};
constexpr QRect colourButton(int k) {
    return edges(107 + 26 * k, 288, 131 + 26 * k, 312);
}

// Five groups of three options, each setting one value of the mode's pair. A and C show the
// first value, B and D the second on the same scale, E the second on a scale of its own; A
// with C and B with D always show the same option. B and E share one place.
enum class OptionGroup { A, B, C, D, E };
inline constexpr int kOptionGroupCount = 5;
inline constexpr int kOptionsPerGroup = 3;
struct OptionGroupPlace {
    QRect first; // option 0; the others follow 24 pixels apart
    int firstCaptionKey;
    int32_t LedModeState::*value;
    std::array<int32_t, kOptionsPerGroup> values;
};
inline constexpr std::array<OptionGroupPlace, kOptionGroupCount> kOptionGroups{{
    {edges(360, 290, 449, 306), 26, &LedModeState::Extra, {1, 2, 3}},
    {edges(360, 410, 449, 426), 30, &LedModeState::Level, {8, 5, 2}},
    {edges(127, 290, 216, 306), 26, &LedModeState::Extra, {1, 2, 3}},
    {edges(257, 290, 346, 306), 30, &LedModeState::Level, {8, 5, 2}},
    {edges(360, 410, 449, 426), 34, &LedModeState::Level, {8, 5, 1}},
}};
constexpr QRect optionBox(OptionGroup group, int j) {
    return kOptionGroups[static_cast<int>(group)].first.translated(0, 24 * j);
}

// The page's labels, white on the lighting picture. The hint has no place: it never shows.
enum class LightingLabel {
    Colour,
    ColourHint,
    FirstValue,
    SecondValue,
    FlashValue,
    FirstValueLeft,
    SecondValueMiddle,
    LightsOff
};
inline constexpr int kLightingLabelCount = 8;
struct LightingLabelPlace {
    QRect rect;
    int captionKey;
};
inline constexpr std::array<LightingLabelPlace, kLightingLabelCount> kLightingLabels{{
    {edges(108, 260, 204, 280), 23},
    {QRect(), 24},
    {edges(350, 260, 500, 280), 25},
    {edges(350, 381, 500, 400), 29},
    {edges(350, 381, 500, 400), 33},
    {edges(108, 260, 220, 280), 25},
    {edges(248, 260, 380, 280), 29},
    {edges(108, 260, 250, 280), 88},
}};
// The label above each option group, which also names the group's options to a screen reader.
inline constexpr std::array<LightingLabel, kOptionGroupCount> kOptionGroupLabels{
    LightingLabel::FirstValue, LightingLabel::SecondValue, LightingLabel::FirstValueLeft,
    LightingLabel::SecondValueMiddle, LightingLabel::FlashValue};
inline constexpr int kLightingLabelFontHeight = 15;

// Which labels and option groups each mode shows, and whether it shows the colours.
constexpr unsigned bit(LightingLabel label) {
    return 1u << static_cast<unsigned>(label);
}
constexpr unsigned bit(OptionGroup group) {
    return 1u << static_cast<unsigned>(group);
}
struct ModeView {
    unsigned labels;
    unsigned groups;
    bool colours;
};
inline constexpr std::array<ModeView, kModeCount> kModeViews{{
    {bit(LightingLabel::Colour) | bit(LightingLabel::ColourHint) | bit(LightingLabel::FirstValue) |
         bit(LightingLabel::SecondValue),
     bit(OptionGroup::A) | bit(OptionGroup::B), true},
    {bit(LightingLabel::FirstValueLeft) | bit(LightingLabel::SecondValueMiddle),
     bit(OptionGroup::C) | bit(OptionGroup::D), false},
    {bit(LightingLabel::Colour) | bit(LightingLabel::ColourHint) | bit(LightingLabel::FirstValue),
     bit(OptionGroup::A), true},
    {bit(LightingLabel::FirstValueLeft) | bit(LightingLabel::SecondValueMiddle),
     bit(OptionGroup::C) | bit(OptionGroup::D), false},
    {bit(LightingLabel::FirstValueLeft), bit(OptionGroup::C), false},
    {bit(LightingLabel::FirstValueLeft), bit(OptionGroup::C), false},
    {bit(LightingLabel::Colour) | bit(LightingLabel::ColourHint) | bit(LightingLabel::FirstValue) |
         bit(LightingLabel::FlashValue),
     bit(OptionGroup::A) | bit(OptionGroup::E), true},
    {bit(LightingLabel::LightsOff), 0, false},
}};

} // namespace oblen::MainWindowLayout
