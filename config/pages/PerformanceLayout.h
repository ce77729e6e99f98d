#pragma once

#include "controls/SkinLayout.h"
#include "settings/ProfileRecord.h"

#include <array>

// Where the pointer settings of page 1 and the DPI stages of page 2 lie in the main window and
// what they show: rectangles in window pixels, captions as keys of [General] in skins.ini.
namespace oblen::MainWindowLayout {

// The captions on the silver page panel: bold, dark ink.
inline constexpr int kPanelLabelFontHeight = 15;

// Page 1: four horizontal sliders, each under its label, storing one field of the profile.
struct PointerSlider {
    int identifier;
    QRect rect;
    QRect label;
    int captionKey;
    const char* track;
    int maximum;
    int32_t ProfileRecord::*field;
};
inline constexpr int kPointerSliderMinimum = 1;
inline constexpr const char* kPointerThumb = "controls/y.png";
inline constexpr std::array<PointerSlider, 4> kPointerSliders{{
    {10004, edges(511, 219, 721, 237), edges(511, 200, 721, 216), 1,
     "background/trackbar-back-b.png", 4, &ProfileRecord::Acceleration},
    {10005, edges(511, 268, 721, 286), edges(511, 247, 721, 263), 2,
     "background/trackbar-back-b.png", 20, &ProfileRecord::MouseSensitivity},
    {10006, edges(511, 314, 721, 332), edges(511, 296, 721, 312), 3,
     "background/trackbar-back-b.png", 63, &ProfileRecord::WheelScrollLines},
    {10007, edges(511, 374, 721, 392), edges(511, 349, 721, 365), 4, "background/dbclick-back.png",
     10, &ProfileRecord::DoubleClickSpeed},
}};

// Page 1: the polling-rate boxes under their label, one for each rate the mouse offers.
struct PollingBox {
    QRect rect;
    int captionKey;
    int32_t rate;
};
inline constexpr QRect kPollingLabel = edges(511, 418, 721, 434);
inline constexpr int kPollingCaptionKey = 5;
inline constexpr std::array<PollingBox, 4> kPollingBoxes{{
    {edges(510, 441, 563, 457), 6, 8},
    {edges(565, 441, 618, 457), 7, 4},
    {edges(620, 441, 673, 457), 8, 2},
    {edges(675, 441, 734, 457), 9, 1},
}};
// A rate that no box stands for shows as this box.
inline constexpr int kUnknownRateBox = 1;

// Everything of page 1 above lies inside this part of the window.
inline constexpr QRect kPointerSettingsArea = edges(505, 195, 740, 460);

// Page 2: five DPI stages in columns, each with its on/off button, the slider moving X and Y
// together or one slider for each, and the DPI number of X below.
inline constexpr int kStageCount = 5;
// "Current Stage : N" in this bold size fits its place (kCurrentStage, 125 pixels).
inline constexpr int kCurrentStageFontHeight = 15;
inline constexpr std::array<int, kStageCount> kStageColumns{152, 277, 402, 522, 642};
constexpr QRect stageButton(int k) {
    return edges(kStageColumns[k] - 6, 205, kStageColumns[k] + 56, 227);
}
constexpr int stageCaptionKey(int k) {
    return 15 + k;
}
inline constexpr Pictures kStagePictures{"background/DPI-1.png", "background/DPI-1.png",
                                         "background/DPI-2.png", "background/DPI-1.png"};
inline constexpr int kStageFontHeight = 17;

constexpr QRect linkedSlider(int k) {
    return edges(kStageColumns[k], 258, kStageColumns[k] + 51, 439);
}
constexpr QRect xSlider(int k) {
    return edges(kStageColumns[k], 258, kStageColumns[k] + 22, 439);
}
constexpr QRect ySlider(int k) {
    return edges(kStageColumns[k] + 34, 258, kStageColumns[k] + 56, 439);
}
constexpr int linkedSliderId(int k) {
    return 10018 + k;
}
constexpr int xSliderId(int k) {
    return 10008 + k;
}
constexpr int ySliderId(int k) {
    return 10013 + k;
}
inline constexpr SliderPictures kLinkedSliderPictures{"controls/dpi-indicator-x2.png",
                                                      "controls/x2.png", "controls/x2.png"};
inline constexpr SliderPictures kXSliderPictures{"controls/dpi-indicator-x.png", "controls/x.png",
                                                 "controls/x.png"};
inline constexpr SliderPictures kYSliderPictures{"controls/dpi-indicator-y.png", "controls/x3.png",
                                                 "controls/x3.png"};
// Slider positions run 1 (top) to 92; position p stands for the DPI code 93 - p.
inline constexpr int kStagePositions = 92;

inline constexpr std::array<QRect, kStageCount> kPlusMarks{
    {edges(174, 237, 187, 250), edges(299, 237, 311, 250), edges(424, 237, 436, 250),
     edges(544, 237, 556, 250), edges(664, 237, 676, 250)}};
inline constexpr std::array<QRect, kStageCount> kMinusMarks{
    {edges(175, 444, 188, 457), edges(300, 444, 312, 457), edges(425, 444, 437, 457),
     edges(545, 444, 557, 457), edges(665, 444, 677, 457)}};
// The marks' places are 12 or 13 pixels high.
inline constexpr int kMarkFontHeight = 12;
inline constexpr std::array<QRect, kStageCount> kStageValues{
    {edges(163, 462, 196, 475), edges(289, 462, 321, 475), edges(414, 462, 446, 475),
     edges(534, 462, 566, 475), edges(654, 462, 686, 475)}};
// "12400" in bold fits the narrowest (32 pixels) at this height.
inline constexpr int kStageValueFontHeight = 12;

} // namespace oblen::MainWindowLayout
