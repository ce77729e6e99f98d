#include "tools/tunegallery/MainPreview.h"

#include "cli/ProgramVersion.h"
#include "controls/SkinSlider.h"
#include "skin/SkinTheme.h"

namespace oblen::gallery {
namespace {

const QColor kBlack(0, 0, 0);

SkinButton* boldCaption(SkinButton* button, int height, QColor ink) {
    button->setFont(height, 700);
    button->setTextColors(ink, ink, ink);
    return button;
}

QString dpiNumber(int code) {
    return QString::number(code <= 61 ? (code + 1) * 100 : (code - 30) * 200);
}

} // namespace

MainPreview::MainPreview(const std::filesystem::path& installFolder, int page)
    : SkinnedPreview(installFolder, "background/cfgMainback.png", "background/cfgMainback.bmp") {
    setWindowTitle("OBLEN KX7 GAMING MOUSE");
    // Controls are made in the order Tab visits them: the title bar, the tabs, the page, the
    // profiles, the command row.
    addTitleBar();
    addTabs(page);
    switch (page) {
    case 1:
        addButtonPage();
        break;
    case 2:
        addDpiPage();
        break;
    case 3:
        addLightingPage();
        break;
    default:
        addAboutPage();
        break;
    }
    if (page != 4) {
        addProfiles();
    }
    addCommands();
}

void MainPreview::addTitleBar() {
    label(edges(63, 37, 249, 62), text("General", 62), Qt::white, 15);
    pictureButton(edges(722, 34, 736, 47), "buttons/min-1.png", "buttons/min-3.png",
                  "buttons/min-2.png", "buttons/min-1.png",
                  names().name(AccessibleNames::Name::Minimise));
    pictureButton(edges(742, 34, 756, 47), "buttons/close-1.png", "buttons/close-3.png",
                  "buttons/close-2.png", "buttons/close-1.png",
                  names().name(AccessibleNames::Name::Close));
}

void MainPreview::addTabs(int page) {
    const QRect tabs[] = {edges(72, 162, 234, 182), edges(237, 162, 399, 182),
                          edges(402, 162, 564, 182), edges(566, 162, 728, 182)};
    for (int i = 0; i < 4; ++i) {
        SkinButton* tab = boldCaption(button(tabs[i], "buttons/tabbutton-1.png",
                                             "buttons/tabbutton-2.png", "buttons/tabbutton-3.png",
                                             "buttons/tabbutton-1.png", text("General", 49 + i)),
                                      17, Qt::white);
        tab->setToggleMode(true);
        tab->setChecked(i + 1 == page);
        tab->setAccessibleRole(QAccessible::PageTab);
    }
}

void MainPreview::addProfiles() {
    for (int i = 0; i < 5; ++i) {
        SkinButton* profile =
            button(edges(109 + 120 * i, 525, 194 + 120 * i, 544), "buttons/ProfileButton-1.png",
                   "buttons/ProfileButton-2.png", "buttons/ProfileButton-3.png",
                   "buttons/ProfileButton-1.png", text("General", 53 + i));
        profile->setTextColors(kBlack, kBlack, kBlack);
        profile->setToggleMode(true);
        profile->setChecked(i == 0);
        profile->setAccessibleRole(QAccessible::RadioButton); // exactly one is checked
    }
}

void MainPreview::addCommands() {
    const int lefts[] = {57, 157, 255, 355, 453, 551, 649};
    const int rights[] = {150, 250, 348, 448, 547, 644, 742};
    for (int i = 0; i < 7; ++i) {
        button(edges(lefts[i], 560, rights[i], 586), "buttons/ok", text("General", 42 + i));
    }
}

void MainPreview::addButtonPage() {
    addDecal("background/mouse-layout-front.png", QRect(90, 200, 201, 280));
    const QString circle = "controls/circle.png";
    for (int j = 0; j < 7; ++j) {
        SkinButton* badge = button(edges(313, 211 + 28 * j, 332, 229 + 28 * j), circle, circle,
                                   circle, circle, QString::number(j + 1));
        badge->setAccessibleName(names().rowBadge(j));
        boldCaption(badge, 15, kBlack)->setEnabled(false);
    }
    int row = 7;
    for (const auto& [top, picture] :
         {std::pair{407, "controls/circle_up.png"}, {434, "controls/circle_down.png"}}) {
        pictureButton(edges(313, top, 332, top + 18), picture, picture, picture, picture,
                      names().rowBadge(row++))
            ->setEnabled(false);
    }
    const int defaults[] = {1, 2, 3, 4, 5, 48, 49, 52, 53};
    for (int j = 0; j < 9; ++j) {
        SkinButton* assign = button(edges(334, 211 + 28 * j, 481, 231 + 28 * j),
                                    "buttons/ButtonAssign", functionLabel(defaults[j]));
        boldCaption(assign, 15, kBlack);
        // The caption says the function; the badge beside it, which button has it.
        assign->setAccessibleDescription(names().rowBadge(j));
    }
    const int labelTops[] = {200, 247, 296, 349, 418};
    SkinLabel* labels[5];
    for (int k = 0; k < 5; ++k) {
        labels[k] = label(edges(511, labelTops[k], 721, labelTops[k] + 16), text("General", k + 1),
                          kBlack, 15);
    }
    struct Slider {
        int id, top, max, value;
        const char* track;
    };
    const Slider sliders[] = {{10004, 219, 4, 1, "background/trackbar-back-b.png"},
                              {10005, 268, 20, 10, "background/trackbar-back-b.png"},
                              {10006, 314, 63, 3, "background/trackbar-back-b.png"},
                              {10007, 374, 10, 5, "background/dbclick-back.png"}};
    for (int k = 0; k < 4; ++k) {
        const Slider& s = sliders[k];
        const QImage& thumb = *pictures().picture("controls/y.png");
        auto* slider = new SkinSlider(Qt::Horizontal, s.id, thumb, thumb, this);
        slider->setGeometry(edges(511, s.top, 721, s.top + 18));
        slider->setBarImage(pictures().picture(s.track));
        slider->setRange(1, s.max);
        slider->setValue(s.value);
        labels[k]->setBuddy(slider); // the label above names the slider
    }
    const QRect boxes[] = {edges(510, 441, 563, 457), edges(565, 441, 618, 457),
                           edges(620, 441, 673, 457), edges(675, 441, 734, 457)};
    for (int i = 0; i < 4; ++i) {
        checkBox(boxes[i], text("General", 6 + i), 14, kBlack, skin::kContent)->setChecked(i == 3);
    }
}

void MainPreview::addDpiPage() {
    label(edges(73, 185, 178, 202), "Current Stage : 1", kBlack, 13);
    const int columns[] = {152, 277, 402, 522, 642};
    const int factory[] = {4, 9, 19, 29, 61};
    const int stageLefts[] = {146, 271, 396, 516, 636};
    for (int k = 0; k < 5; ++k) {
        const int x = columns[k];
        SkinButton* stage =
            button(edges(stageLefts[k], 205, stageLefts[k] + 62, 227), "background/DPI-1.png",
                   "background/DPI-1.png", "background/DPI-2.png", "background/DPI-1.png",
                   text("General", 15 + k));
        boldCaption(stage, 17, Qt::white)->setToggleMode(true);
        stage->setChecked(k != 3); // one stage switched off, to show both looks
        // Stage 3 shows its axes apart; the others move X and Y together.
        const bool linked = k != 2;
        const int position = 93 - factory[k];
        auto addSlider = [&](int id, QRect rect, const char* track, const char* thumb,
                             AccessibleNames::Axis axis) {
            const QImage& picture = *pictures().picture(thumb);
            auto* slider = new SkinSlider(Qt::Vertical, id, picture, picture, this);
            slider->setGeometry(rect);
            slider->setBarImage(pictures().picture(track));
            slider->setRange(1, 92);
            slider->setValue(position);
            slider->setEnabled(k != 3);
            slider->setAccessibleName(names().stageSlider(k, axis));
        };
        if (linked) {
            addSlider(10018 + k, edges(x, 258, x + 51, 439), "controls/dpi-indicator-x2.png",
                      "controls/x2.png", AccessibleNames::Axis::Both);
        } else {
            addSlider(10008 + k, edges(x, 258, x + 22, 439), "controls/dpi-indicator-x.png",
                      "controls/x.png", AccessibleNames::Axis::X);
            addSlider(10013 + k, edges(x + 34, 258, x + 56, 439), "controls/dpi-indicator-y.png",
                      "controls/x3.png", AccessibleNames::Axis::Y);
        }
        label(edges(x + 22, 237, x + 35, 250), "+", kBlack, 15);
        label(edges(x + 23, 444, x + 36, 457), "-", kBlack, 15);
        label(edges(x + 11, 462, x + 44, 475), dpiNumber(factory[k]), kBlack, 13);
    }
}

void MainPreview::addLightingPage() {
    addDecal("background/light.png", QRect(100, 201, 608, 281));
    for (int m = 0; m < 8; ++m) {
        const bool top = m < 4;
        const int left = 100 + 150 * (m % 4);
        const QString normal =
            top ? "buttons/color-mode-page-1.png" : "buttons/color-mode-page-3.png";
        const QString checked =
            top ? "buttons/color-mode-page-2.png" : "buttons/color-mode-page-4.png";
        SkinButton* mode = button(edges(left, top ? 210 : 480, left + 150, top ? 236 : 506), normal,
                                  normal, checked, normal, text("General", 80 + m));
        boldCaption(mode, 17, kBlack)->setToggleMode(true);
        mode->setBackColor(QColor(0x27, 0x27, 0x27));
        mode->setChecked(m == 0);
    }
    const char* swatches[] = {"红色", "绿色", "蓝色", "青色", "黄色", "紫色", "白色"};
    for (int k = 0; k < 7; ++k) {
        const QString swatch =
            QStringLiteral("background/%1.png").arg(QString::fromUtf8(swatches[k]));
        pictureButton(edges(107 + 26 * k, 288, 131 + 26 * k, 312), swatch, swatch, swatch, swatch,
                      names().colour(k))
            ->setBackColor(QColor(0x27, 0x27, 0x27));
    }
    // Mode 0: colour, brightness (group A) and speed (group B).
    label(edges(108, 260, 204, 280), text("General", 23), Qt::white, 15);
    label(edges(350, 260, 500, 280), text("General", 25), Qt::white, 15);
    label(edges(350, 381, 500, 400), text("General", 29), Qt::white, 15);
    for (int j = 0; j < 3; ++j) {
        checkBox(edges(360, 290 + 24 * j, 449, 306 + 24 * j), text("General", 26 + j), 14,
                 Qt::white, skin::kStage)
            ->setChecked(j == 1);
        checkBox(edges(360, 410 + 24 * j, 449, 426 + 24 * j), text("General", 30 + j), 14,
                 Qt::white, skin::kStage)
            ->setChecked(j == 0);
    }
}

void MainPreview::addAboutPage() {
    const QRect lines[] = {edges(289, 228, 530, 245), edges(226, 251, 601, 268),
                           edges(227, 275, 600, 292), edges(295, 358, 521, 374),
                           edges(275, 384, 541, 410)};
    const QString version =
        QString::fromUtf8(kSuiteVersion.data(), static_cast<qsizetype>(kSuiteVersion.size()));
    for (int i = 0; i < 5; ++i) {
        QString line = text("General", 37 + i);
        if (line.contains(QLatin1String("%1"))) {
            line = line.arg(version);
        }
        // The panel is light: the lines need a dark ink to be read.
        label(lines[i], line, kBlack, 15)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    const QRect appProfiles = edges(308, 422, 508, 448);
    button(appProfiles, "buttons/ok", text("APPS", 19))
        ->setCaptionRect(QRect(QPoint(0, 0), appProfiles.size()));
    // The switch for the agent's desktop notices.
    checkBox(edges(230, 460, 590, 476), text("NOTICES", 12), 14, kBlack, skin::kContent)
        ->setChecked(true);
}

} // namespace oblen::gallery
