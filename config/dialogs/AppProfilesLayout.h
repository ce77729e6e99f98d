#pragma once

#include "config/dialogs/SkinDialog.h"
#include "controls/SkinLayout.h"

#include <QColor>
#include <QSize>
#include <array>

// Where everything of the "Profiles by application" dialog lies and which caption it carries:
// rectangles in window pixels, pictures relative to the skin folder, captions as keys of the
// [APPS] section of skins.ini.
namespace oblen::AppProfilesLayout {

using oblen::edges;

inline constexpr SkinDialog::Frame kFrame{QSize(560, 440), "background/cfgMainback4.bmp"};
inline constexpr const char* kSection = "APPS";
inline constexpr int kTitleKey = 1;
inline constexpr QRect kTitle = edges(60, 28, 500, 62);
inline constexpr int kTitleFontHeight = 21;
inline constexpr int kFontHeight = 14;

// The switch: its box, with its caption beside it.
inline constexpr QRect kEnabled = edges(44, 80, 516, 96);
inline constexpr int kEnabledKey = 2;

// A row of choices: its label, then its buttons side by side, the first at firstButton.
struct ChoiceRow {
    QRect label;
    int labelKey;
    QRect firstButton;
    int step; // from one button's left to the next one's
};
// The default profile: "keep" (no default), then profiles 1 to 5.
inline constexpr ChoiceRow kDefaultRow{edges(44, 110, 186, 128), 3, edges(190, 108, 246, 128), 52};
inline constexpr int kKeepKey = 4;
// The selected rule's profile (and the profile of the next rule added): 1 to 5.
inline constexpr ChoiceRow kRuleRow{edges(44, 302, 186, 320), 7, edges(190, 300, 236, 320), 50};
inline constexpr Pictures kChoicePictures{
    "buttons/ProfileButton-1.png", "buttons/ProfileButton-2.png", "buttons/ProfileButton-3.png",
    "buttons/ProfileButton-1.png"};

inline constexpr QRect kRulesLabel = edges(44, 144, 516, 162);
inline constexpr int kRulesKey = 5;
inline constexpr QRect kRules = edges(44, 166, 516, 292);
inline constexpr QColor kListText(0xC8, 0xC8, 0xC8);
// "%1, profile %2": a rule as the list shows it.
inline constexpr int kRuleLineKey = 6;

inline constexpr QRect kField = edges(44, 336, 296, 356);
inline constexpr Decal kFieldPicture{"background/menuitem-d.png", QRect(44, 334, 252, 24)};
inline constexpr int kFieldNameKey = 8;

// The commands, in the order Tab visits them after the rows above.
enum class Command { Remove, Add, Pick, Close };
inline constexpr Pictures kCommandPictures{"buttons/ok-1.png", "buttons/ok-3.png",
                                           "buttons/ok-2.png", "buttons/ok-1.png"};
struct Button {
    Command command;
    const char* name; // the object name tests find it by
    QRect rect;
    int captionKey;
};
inline constexpr std::array<Button, 4> kButtons{{
    {Command::Remove, "remove", edges(444, 298, 516, 322), 9},
    {Command::Add, "add", edges(304, 333, 404, 359), 10},
    {Command::Pick, "pick", edges(416, 333, 516, 359), 11},
    {Command::Close, "close", edges(233, 402, 326, 428), 12},
}};

// What the dialog tells: the countdown of a pick, its outcome, and why profiles cannot follow
// the focus on this desktop.
inline constexpr QRect kStatus = edges(44, 362, 516, 398);
inline constexpr int kStatusFontHeight = 12;
inline constexpr int kCountdownKey = 13;  // "%1": seconds left
inline constexpr int kPickMissedKey = 14; // no application took the focus in time
inline constexpr int kPickedKey = 15;     // "%1": the id taken
inline constexpr int kNoAgentKey = 16;    // the agent does not run
inline constexpr int kNotWrittenKey = 17; // "%1": the file that cannot be written
inline constexpr int kBadIdKey = 18;      // what an id may hold
inline constexpr int kCountdownSeconds = 5;

} // namespace oblen::AppProfilesLayout
