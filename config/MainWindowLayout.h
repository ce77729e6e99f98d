#pragma once

#include "config/session/DeckProblem.h"
#include "controls/SkinLayout.h"

#include <QColor>
#include <array>

// Where everything of the main window lies, what it shows and which caption it carries:
// rectangles in window pixels, pictures relative to the skin folder, captions as keys of the
// [General] section of skins.ini.
namespace oblen::MainWindowLayout {

using oblen::edges;

inline constexpr const char* kBackground = "background/cfgMainback.png";
inline constexpr const char* kOutline = "background/cfgMainback.bmp";
inline constexpr const char* kTitle = "OBLEN KX7 GAMING MOUSE";

inline constexpr QRect kMinimise = edges(722, 34, 736, 47);
inline constexpr Pictures kMinimisePictures{"buttons/min-1.png", "buttons/min-3.png",
                                            "buttons/min-2.png", "buttons/min-1.png"};
inline constexpr QRect kClose = edges(742, 34, 756, 47);
inline constexpr Pictures kClosePictures{"buttons/close-1.png", "buttons/close-3.png",
                                         "buttons/close-2.png", "buttons/close-1.png"};

// The seven commands along the bottom: white captions centred in the whole button.
enum class Command { Export, Import, ResetProfile, ResetAll, Ok, Cancel, Apply };
struct CommandButton {
    Command command;
    QRect rect;
    int captionKey;
};
inline constexpr std::array<CommandButton, 7> kCommands{{
    {Command::Export, edges(57, 560, 150, 586), 42},
    {Command::Import, edges(157, 560, 250, 586), 43},
    {Command::ResetProfile, edges(255, 560, 348, 586), 44},
    {Command::ResetAll, edges(355, 560, 448, 586), 45},
    {Command::Ok, edges(453, 560, 547, 586), 46},
    {Command::Cancel, edges(551, 560, 644, 586), 47},
    {Command::Apply, edges(649, 560, 742, 586), 48},
}};
inline constexpr Pictures kCommandPictures{"buttons/ok-1.png", "buttons/ok-3.png",
                                           "buttons/ok-2.png", "buttons/ok-4.png"};

// The four page tabs, toggles with bold captions (height 17).
inline constexpr int kPageCount = 4;
inline constexpr std::array<QRect, kPageCount> kTabs{
    {edges(72, 162, 234, 182), edges(237, 162, 399, 182), edges(402, 162, 564, 182),
     edges(566, 162, 728, 182)}};
inline constexpr std::array<int, kPageCount> kTabCaptionKeys{49, 50, 51, 52};
inline constexpr Pictures kTabPictures{"buttons/tabbutton-1.png", "buttons/tabbutton-2.png",
                                       "buttons/tabbutton-3.png", "buttons/tabbutton-1.png"};
inline constexpr int kTabFontHeight = 17;

// The five profile buttons of pages 1 to 3: toggles, black captions centred.
constexpr QRect profileButton(int i) {
    return edges(109 + 120 * i, 525, 194 + 120 * i, 544);
}
constexpr int profileCaptionKey(int i) {
    return 53 + i;
}
inline constexpr Pictures kProfilePictures{
    "buttons/ProfileButton-1.png", "buttons/ProfileButton-2.png", "buttons/ProfileButton-3.png",
    "buttons/ProfileButton-1.png"};

// The connection notices and the confirmation of a write share one place; at most one shows.
inline constexpr QRect kNotice = edges(63, 37, 249, 62);
inline constexpr int kConnectedKey = 62;
inline constexpr int kNotConnectedKey = 61;

// The main window's own texts, in skins.ini section [WINDOW].
inline constexpr const char* kWindowSection = "WINDOW";
inline constexpr int kSavedKey = 9;
// Edits not yet applied, told in the middle of the title bar in a warm colour.
inline constexpr QRect kUnsavedNotice = edges(300, 37, 500, 62);
inline constexpr int kUnsavedKey = 8;
inline constexpr QColor kUnsavedInk(0xFF, 0xC1, 0x4D);
// The connection as it is now, left of the minimise button: a dot and a word.
inline constexpr QRect kStatusDot = edges(588, 37, 602, 62);
inline constexpr QRect kStatusWord = edges(604, 37, 714, 62);
inline constexpr int kStatusConnectedKey = 10;
inline constexpr int kStatusNoMouseKey = 11;
inline constexpr QColor kConnectedDot(0x4C, 0xD9, 0x64);
inline constexpr QColor kNoMouseDot(0x8A, 0x93, 0x9E);

// The question before edits not yet applied are lost: its texts, and the captions of its
// buttons when the window closes and when another profile is chosen.
struct UnsavedKeys {
    int title = 1;
    int message = 2;
    int detail = 3;
    int applyAndClose = 4;
    int discard = 5;
    int keepEditing = 6;
    int apply = 7;
};
inline constexpr UnsavedKeys kUnsavedKeys{};

// The part of the window the pages paint on.
inline constexpr QRect kPageArea = edges(73, 201, 715, 501);

// Pictures the pages paint over the background.
inline constexpr Decal kAssignmentDecal{"background/mouse-layout-front.png",
                                        QRect(90, 200, 201, 280)};
inline constexpr Decal kLightingDecal{"background/light.png", QRect(100, 201, 608, 281)};

// Page 2's "Current Stage" label, bold black; wide enough for every digit, which a word-wrapping
// label would otherwise move onto a line below its place.
inline constexpr QRect kCurrentStage = edges(73, 185, 198, 202);

// Page 4: five centred lines, in a size whose line fits the lowest place (16 pixels).
struct InfoLine {
    QRect rect;
    int captionKey;
};
inline constexpr std::array<InfoLine, 5> kInfoLines{{
    {edges(289, 228, 530, 245), 37},
    {edges(226, 251, 601, 268), 38},
    {edges(227, 275, 600, 292), 39},
    {edges(295, 358, 521, 374), 40},
    {edges(275, 384, 541, 410), 41},
}};
inline constexpr int kInfoFontHeight = 14;
// Page 4 also opens "Profiles by application" ([APPS] 19 in skins.ini).
inline constexpr QRect kAppProfilesButton = edges(308, 422, 508, 448);
inline constexpr Pictures kAppProfilesPictures{"buttons/ok-1.png", "buttons/ok-3.png",
                                               "buttons/ok-2.png", "buttons/ok-1.png"};
inline constexpr int kAppProfilesCaptionKey = 19;

// Page 4's switch for the agent's desktop notices of changes made on the mouse: a check box
// below the lines, its caption from [NOTICES].
inline constexpr QRect kNoticesSwitch = edges(230, 460, 590, 476);
inline constexpr const char* kNoticesSection = "NOTICES";
inline constexpr int kNoticesSwitchKey = 12;

// Warnings: skins.ini section and the keys of title, message and detail (0: empty).
struct WarningKeys {
    const char* section;
    int title;
    int message;
    int detail;
};
inline constexpr WarningKeys kResetProfileWarning{"WARNING", 3, 4, 5};
inline constexpr WarningKeys kResetAllWarning{"WARNING", 6, 7, 8};

// Our own warnings, one for each problem a command can meet.
constexpr WarningKeys problemWarning(DeckProblem problem) {
    switch (problem) {
    case DeckProblem::ImportUnreadable:
        return {"DECK", 1, 2, 4};
    case DeckProblem::ImportNotAProfile:
        return {"DECK", 1, 3, 4};
    case DeckProblem::ImportRepaired:
        return {"IMPORTED", 1, 2, 3}; // the detail takes the replaced values
    case DeckProblem::ExportFailed:
        return {"DECK", 5, 6, 7};
    case DeckProblem::FilesNotWritten:
        return {"DECK", 8, 9, 10};
    case DeckProblem::MouseNotWritten:
        return {"DECK", 11, 12, 13};
    case DeckProblem::AgentNoAnswer:
        return {"DECK", 14, 15, 16};
    case DeckProblem::AgentNotRunning:
        return {kWindowSection, 12, 13, 14};
    }
    return {"DECK", 0, 0, 0};
}

} // namespace oblen::MainWindowLayout
