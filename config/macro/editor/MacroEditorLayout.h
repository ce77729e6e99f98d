#pragma once

#include "config/MainWindowLayout.h"
#include "config/macro/MacroOptions.h"
#include "controls/SkinLayout.h"

#include <QColor>
#include <QLine>
#include <QSize>
#include <array>

// Where everything of the macro editor lies, what it shows and which caption it carries:
// rectangles in window pixels, pictures relative to the skin folder, captions as keys of the
// [MACRO] section of skins.ini unless another section is named.
namespace oblen::MacroEditorLayout {

using oblen::edges;

inline constexpr QSize kSize(757, 582);
inline constexpr const char* kBackground = "background/dlg.png";
inline constexpr const char* kOutline = "background/cfgMainback3.bmp";
inline constexpr const char* kSection = "MACRO";
inline constexpr int kTitleKey = 1;

// Painted over the background: the three frames (corner to corner) and the line between the
// macros and the steps.
inline constexpr std::array<QRect, 3> kFrames{{QRect(QPoint(27, 78), QPoint(236, 507)),
                                               QRect(QPoint(253, 80), QPoint(572, 509)),
                                               QRect(QPoint(572, 80), QPoint(727, 509))}};
inline constexpr QColor kFrameColour(0x01, 0x3C, 0x64);
inline constexpr int kFrameWidth = 2;
inline constexpr QLine kDivider(246, 88, 246, 503);
inline constexpr QColor kDividerColour(0x73, 0x73, 0x73);

inline constexpr QRect kMacroList = edges(38, 120, 211, 466);
inline constexpr QRect kStepList = edges(275, 143, 548, 410);
inline constexpr QColor kListText(0xC8, 0xC8, 0xC8);

// The buttons, in the order Tab visits them with the lists and boxes between.
enum class Command {
    New,
    Delete,
    Import,
    Export,
    Start,
    Stop,
    RecordInsert,
    DeleteStep,
    MoveUp,
    MoveDown,
    Copy,
    Cut,
    Paste,
    MouseClick,
    Ok,
    Close
};
inline constexpr Pictures kPlatePictures{"buttons/ButtonAssign-1.png", "buttons/ButtonAssign-3.png",
                                         "buttons/ButtonAssign-2.png", "buttons/RedButton-1.png"};
inline constexpr Pictures kOkPictures{"buttons/ok-1.png", "buttons/ok-3.png", "buttons/ok-2.png",
                                      "buttons/ok-4.png"};
inline constexpr Pictures kStartPictures{"buttons/iconstart1.png", "buttons/iconstart2.png",
                                         "buttons/iconstart2.png", "buttons/iconstart3.png"};
inline constexpr Pictures kStopPictures{"buttons/iconstop1.png", "buttons/iconstop2.png",
                                        "buttons/iconstop2.png", "buttons/iconstop3.png"};
struct Button {
    Command command;
    const char* name; // the object name tests and screen readers' tools find it by
    QRect rect;
    const Pictures* pictures;
    const char* captionSection; // nullptr: a picture without caption
    int captionKey;
};
inline constexpr std::array<Button, 16> kButtons{{
    {Command::New, "new", edges(29, 478, 130, 496), &kPlatePictures, kSection, 18},
    {Command::Delete, "delete", edges(132, 478, 233, 496), &kPlatePictures, kSection, 19},
    {Command::Import, "import", edges(38, 516, 127, 541), &kOkPictures, kSection, 29},
    {Command::Export, "export", edges(132, 516, 221, 541), &kOkPictures, kSection, 30},
    {Command::Start, "start", edges(359, 480, 389, 503), &kStartPictures, nullptr, 0},
    {Command::Stop, "stop", edges(452, 480, 482, 503), &kStopPictures, nullptr, 0},
    {Command::RecordInsert, "recordInsert", edges(592, 317, 718, 336), &kPlatePictures, kSection,
     20},
    {Command::DeleteStep, "deleteStep", edges(592, 339, 718, 358), &kPlatePictures, kSection, 21},
    {Command::MoveUp, "moveUp", edges(592, 361, 718, 380), &kPlatePictures, kSection, 22},
    {Command::MoveDown, "moveDown", edges(592, 383, 718, 402), &kPlatePictures, kSection, 23},
    {Command::Copy, "copy", edges(592, 405, 718, 424), &kPlatePictures, kSection, 24},
    {Command::Cut, "cut", edges(592, 427, 718, 446), &kPlatePictures, kSection, 25},
    {Command::Paste, "paste", edges(592, 449, 718, 468), &kPlatePictures, kSection, 26},
    {Command::MouseClick, "mouseClick", edges(592, 471, 718, 490), &kPlatePictures, kSection, 27},
    {Command::Ok, "ok", edges(518, 516, 607, 541), &kOkPictures, "General", 46},
    {Command::Close, "close", edges(617, 516, 706, 541), &kOkPictures, "General", 47},
}};
// Captions on the pale plates are dark; on the others white.
inline constexpr QColor kPlateCaption(0, 0, 0);
inline constexpr int kButtonFontHeight = 14;

// The check boxes, each with its label beside it, and the number field below two of them.
inline constexpr Pictures kCheckBoxPictures{"buttons/checkbox1-1.png", "buttons/checkbox1-1.png",
                                            "buttons/checkbox1-2.png", "buttons/checkbox1-3.png"};
struct CheckBox {
    MacroOptions::Box box;
    const char* name;
    QRect rect;
    QRect labelRect;
    int captionKey;
};
inline constexpr std::array<CheckBox, 4> kCheckBoxes{{
    {MacroOptions::Box::Delays, "delays", edges(588, 128, 599, 139), edges(606, 126, 725, 142), 5},
    {MacroOptions::Box::FixedDelay, "fixedDelay", edges(588, 159, 599, 170),
     edges(606, 157, 725, 173), 6},
    {MacroOptions::Box::LoopCount, "loopCount", edges(588, 200, 599, 211),
     edges(606, 198, 725, 214), 8},
    {MacroOptions::Box::LoopMode, "loopMode", edges(588, 240, 599, 251), edges(606, 238, 725, 254),
     9},
}};
// The loop boxes' group, named to screen readers (the boxes leave no room to show it).
inline constexpr int kLoopGroupKey = 10;

inline constexpr QRect kFixedDelayField = edges(608, 176, 641, 191);
inline constexpr int kFixedDelayLength = 5;
inline constexpr QRect kLoopCountField = edges(608, 216, 641, 231);
inline constexpr int kLoopCountLength = 3;
inline constexpr int kFieldFontHeight = 13;

// The status texts (bold, white) and the labels before them.
inline constexpr QRect kTotalDelay = edges(483, 421, 542, 437);
inline constexpr QRect kStepCount = edges(468, 443, 508, 459);
inline constexpr int kStatusFontHeight = 13;

// Fixed texts: place, caption key, font, and the control a label names, if any.
struct Label {
    QRect rect;
    int captionKey;
    int fontHeight;
    int weight;
    Qt::Alignment alignment;
    bool hint; // a grey line of help
    const char* buddy;
};
inline constexpr QColor kHintColour(0xA8, 0xB0, 0xBC);
inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
inline constexpr std::array<Label, 12> kLabels{{
    {edges(30, 28, 400, 58), kTitleKey, 21, 700, kLeft, false, nullptr},
    {edges(38, 92, 211, 112), 2, 15, 700, kLeft, false, "macros"},
    {edges(275, 88, 548, 106), 3, 15, 700, kLeft, false, "steps"},
    {edges(275, 106, 548, 122), 16, 12, 400, kLeft, true, nullptr},
    {edges(275, 122, 548, 138), 17, 12, 400, kLeft, true, nullptr},
    {edges(584, 92, 720, 112), 4, 15, 700, kLeft, false, nullptr},
    {edges(646, 177, 672, 193), 7, 13, 400, kLeft, false, nullptr},
    {edges(275, 421, 480, 437), 11, 13, 400, kRight, false, "totalDelay"},
    {edges(275, 443, 465, 459), 12, 13, 400, kRight, false, "stepCount"},
    {edges(300, 484, 356, 500), 13, 13, 400, kRight, false, nullptr},
    {edges(486, 484, 545, 500), 14, 13, 400, kLeft, false, nullptr},
    {edges(584, 294, 720, 312), 15, 15, 700, kLeft, false, nullptr},
}};
inline constexpr int kCheckBoxFontHeight = 13;

// The mouse-click menu: the names of button functions 1, 2 and 3, opened below its button.
inline constexpr const char* kMenuPicture = "background/menuitem-n.png";
inline constexpr const char* kMenuHoverPicture = "background/menuitem-d.png";
inline constexpr std::array<int, 3> kMouseButtonFunctions{1, 2, 3};

// The new macro's name is asked with the name dialog's title and prompt of [SINGLEKEY].
inline constexpr const char* kNameSection = "SINGLEKEY";
inline constexpr int kNameTitleKey = 6;
inline constexpr int kNamePromptKey = 5;

// Warnings: skins.ini section and the keys of title, message and detail (0: empty).
using WarningKeys = MainWindowLayout::WarningKeys;
inline constexpr WarningKeys kLibraryFull{"WARNING", 1, 12, 0};
inline constexpr WarningKeys kConfirmDelete{"WARNING", 9, 10, 0};
inline constexpr WarningKeys kUnbalanced{"WARNING", 1, 13, 0};
// The editor's own, for what cannot be done as asked.
inline constexpr const char* kOwnSection = "MACROEDITOR";
inline constexpr WarningKeys kNotSaved{kOwnSection, 1, 2, 3};
inline constexpr WarningKeys kLibraryNotWritten{kOwnSection, 1, 4, 3};
inline constexpr WarningKeys kImportUnreadable{kOwnSection, 5, 6, 9};
inline constexpr WarningKeys kImportNotAMacro{kOwnSection, 5, 7, 9};
inline constexpr WarningKeys kImportInvalidName{kOwnSection, 5, 8, 9};
inline constexpr WarningKeys kExportFailed{kOwnSection, 10, 11, 12};
inline constexpr WarningKeys kInvalidName{kOwnSection, 13, 14, 0};

} // namespace oblen::MacroEditorLayout
