#pragma once

#include "controls/SkinLayout.h"

#include <array>

// Page 1's button rows and the menus they open: rectangles in window pixels, pictures
// relative to the skin folder, menu entries as function codes.
namespace oblen::AssignmentLayout {

using oblen::edges;

inline constexpr int kRows = 9;
// Rows 0-6 are the seven buttons, 7 and 8 the wheel's up and down steps.
inline constexpr int kFirstWheelRow = 7;

// The badge before each row: a numbered circle for the buttons, an arrow for the wheel. Each
// shows one picture in every state; the buttons' number is a bold black caption.
constexpr QRect badge(int row) {
    return row < kFirstWheelRow    ? edges(313, 211 + 28 * row, 332, 229 + 28 * row)
           : row == kFirstWheelRow ? edges(313, 407, 332, 425)
                                   : edges(313, 434, 332, 452);
}
constexpr const char* badgePicture(int row) {
    return row < kFirstWheelRow    ? "controls/circle.png"
           : row == kFirstWheelRow ? "controls/circle_up.png"
                                   : "controls/circle_down.png";
}
inline constexpr int kBadgeFontHeight = 15;

// The button that names a row's function and opens its menu; a bold black caption centred.
constexpr QRect assignmentButton(int row) {
    return edges(334, 211 + 28 * row, 481, 231 + 28 * row);
}
inline constexpr Pictures kAssignmentPictures{
    "buttons/ButtonAssign-1.png", "buttons/ButtonAssign-3.png", "buttons/ButtonAssign-2.png",
    "buttons/ButtonAssign-1.png"};
inline constexpr int kCaptionFontHeight = 15;

// A menu's pictures: entries (pair A normal and hover, pair B normal and hover) and its
// sub-menus' entries (normal, hover, pressed, disabled).
struct MenuPictures {
    std::array<const char*, 4> entries;
    std::array<const char*, 4> submenu;
};
inline constexpr MenuPictures kFullMenuPictures{
    {"background/menuitem-n.png", "background/menuitem-d.png", "background/menuitem-d2.png",
     "background/menuitem-n2.png"},
    {"background/menuitem-n.png", "background/menuitem-d.png", "background/menuitem-d.png",
     "background/menuitem-n.png"}};
// The wheel menu has no sub-menus: its entries 7 to 10, which take pair B, look like all the
// others.
inline constexpr MenuPictures kWheelMenuPictures{
    {"background/menuitem-n.png", "background/menuitem-d.png", "background/menuitem-n.png",
     "background/menuitem-d.png"},
    kFullMenuPictures.submenu};

// The left-click rule's warning: skins.ini [WARNING] title and message, no detail.
inline constexpr const char* kWarningSection = "WARNING";
inline constexpr int kLeftClickTitleKey = 1;
inline constexpr int kLeftClickMessageKey = 2;

// The key dialogs' texts, skins.ini [SINGLEKEY]: title and prompt.
inline constexpr const char* kDialogSection = "SINGLEKEY";
struct DialogTextKeys {
    int title;
    int prompt;
};
inline constexpr DialogTextKeys kSingleKeyTexts{1, 1};
inline constexpr DialogTextKeys kCombinationTexts{4, 3};
inline constexpr DialogTextKeys kFireKeyTexts{7, 7};

} // namespace oblen::AssignmentLayout
