// The skin the build lays out beside the programs: every picture and text the windows load,
// at the sizes of the places they are drawn in, with outlines that hold the windows' controls.
#include "controls/WindowShape.h"
#include "settings/ButtonFunction.h"
#include "settings/SkinText.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

const std::filesystem::path kRoot = OBLEN_SKIN_ROOT;

QImage picture(const QString& name) {
    return loadPicture(QString::fromStdString((kRoot / "images" / "0409").string()) + '/' + name);
}

QRect edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

struct Placed {
    const char* name;
    QSize size; // the rectangle the windows draw it into
};

// Every picture the windows draw scaled into a rectangle of their layout.
const Placed kPlacedPictures[] = {
    {"buttons/ok-1.png", {93, 26}},
    {"buttons/ok-2.png", {93, 26}},
    {"buttons/ok-3.png", {93, 26}},
    {"buttons/ok-4.png", {93, 26}},
    {"buttons/min-1.png", {14, 13}},
    {"buttons/min-2.png", {14, 13}},
    {"buttons/min-3.png", {14, 13}},
    {"buttons/close-1.png", {14, 13}},
    {"buttons/close-2.png", {14, 13}},
    {"buttons/close-3.png", {14, 13}},
    {"buttons/tabbutton-1.png", {162, 20}},
    {"buttons/tabbutton-2.png", {162, 20}},
    {"buttons/tabbutton-3.png", {162, 20}},
    {"buttons/ProfileButton-1.png", {85, 19}},
    {"buttons/ProfileButton-2.png", {85, 19}},
    {"buttons/ProfileButton-3.png", {85, 19}},
    {"buttons/ButtonAssign-1.png", {147, 20}},
    {"buttons/ButtonAssign-2.png", {147, 20}},
    {"buttons/ButtonAssign-3.png", {147, 20}},
    {"buttons/RedButton-1.png", {101, 18}},
    {"buttons/checkbox1-1.png", {16, 16}},
    {"buttons/checkbox1-2.png", {16, 16}},
    {"buttons/checkbox1-3.png", {16, 16}},
    {"buttons/color-mode-page-1.png", {150, 26}},
    {"buttons/color-mode-page-2.png", {150, 26}},
    {"buttons/color-mode-page-3.png", {150, 26}},
    {"buttons/color-mode-page-4.png", {150, 26}},
    {"buttons/iconstart1.png", {30, 23}},
    {"buttons/iconstart2.png", {30, 23}},
    {"buttons/iconstop1.png", {30, 23}},
    {"buttons/iconstop2.png", {30, 23}},
    {"buttons/iconstart3.png", {30, 23}},
    {"buttons/iconstop3.png", {30, 23}},
    {"background/DPI-1.png", {62, 22}},
    {"background/DPI-2.png", {62, 22}},
    {"background/红色.png", {24, 24}},
    {"background/绿色.png", {24, 24}},
    {"background/蓝色.png", {24, 24}},
    {"background/青色.png", {24, 24}},
    {"background/黄色.png", {24, 24}},
    {"background/紫色.png", {24, 24}},
    {"background/白色.png", {24, 24}},
    {"background/menuitem-d-b.png", {301, 26}},
    {"background/423.png", {7, 9}},
    {"background/424.png", {7, 9}},
    {"background/trackbar-back-b.png", {210, 18}},
    {"background/dbclick-back.png", {210, 18}},
    {"background/mouse-layout-front.png", {201, 280}},
    {"background/light.png", {608, 281}},
    {"background/warn.png", {96, 90}},
    {"background/cfgMainback2.bmp", {478, 292}},
    {"background/cfgMainback3.bmp", {757, 582}},
    {"background/cfgMainback4.bmp", {560, 440}},
    {"controls/circle.png", {19, 18}},
    {"controls/circle_up.png", {19, 18}},
    {"controls/circle_down.png", {19, 18}},
    {"controls/dpi-indicator-x2.png", {51, 181}},
    {"controls/dpi-indicator-x.png", {22, 181}},
    {"controls/dpi-indicator-y.png", {22, 181}},
};

TEST(Skin, EveryPlacedPictureHasTheSizeOfItsPlace) {
    for (const Placed& placed : kPlacedPictures) {
        SCOPED_TRACE(placed.name);
        const QImage image = picture(QString::fromUtf8(placed.name));
        ASSERT_FALSE(image.isNull()) << "missing or not decodable";
        EXPECT_EQ(image.size(), placed.size);
    }
}

TEST(Skin, PicturesWhoseSizeSetsAPlaceFitTheirTracksAndEachOther) {
    // Thumbs are drawn at their own size inside their bars.
    EXPECT_EQ(picture("controls/y.png").height(), 18);
    EXPECT_EQ(picture("controls/x.png").width(), 22);
    EXPECT_EQ(picture("controls/x2.png").width(), 51);
    EXPECT_EQ(picture("controls/x3.png").width(), 22);
    for (const char* thumb : {"controls/x.png", "controls/x2.png", "controls/x3.png"}) {
        EXPECT_LT(picture(thumb).height(), 181 / 4) << thumb;
    }
    // A menu's entries take the size of its first picture; the other three must match it,
    // and the full menu of 17 entries must fit on a small screen.
    const QImage entry = picture("background/menuitem-n.png");
    for (const char* name : {"background/menuitem-d.png", "background/menuitem-d2.png",
                             "background/menuitem-n2.png"}) {
        EXPECT_EQ(picture(name).size(), entry.size()) << name;
    }
    EXPECT_LE(17 * entry.height(), 600);
    // The dialogs scale one background to 478 x 292 and to 757 x 582.
    EXPECT_FALSE(picture("background/dlg.png").isNull());
    // The progress window takes its size from the empty bar.
    const QImage empty = picture("controls/updatebar_n.jpg");
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(picture("controls/updatebar_o.jpg").size(), empty.size());
    EXPECT_EQ(picture("controls/updatebar_Mask.BMP").size(), empty.size());
    EXPECT_FALSE(picture("oblen-kx7.png").isNull());
}

// Buttons fill black under their picture, so a picture with see-through corners would show
// black corners on the silver panel.
TEST(Skin, ButtonPicturesAreOpaque) {
    for (const Placed& placed : kPlacedPictures) {
        const QString name = QString::fromUtf8(placed.name);
        const bool drawnOverBlack = name.startsWith("buttons/") || name.contains("DPI-") ||
                                    name.startsWith("controls/circle") ||
                                    name.contains("menuitem") || name.contains("-back");
        if (!drawnOverBlack || name.contains("checkbox")) {
            continue;
        }
        const QImage image = picture(name).convertToFormat(QImage::Format_ARGB32);
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y) {
            for (int x = 0; x < image.width() && opaque; ++x) {
                opaque = qAlpha(image.pixel(x, y)) == 255;
            }
        }
        EXPECT_TRUE(opaque) << placed.name;
    }
}

struct Outline {
    const char* background;
    QSize backgroundSize; // empty: the outline's own size
    const char* outline;
    std::vector<QRect> controls;
};

// Each skinned window's outline holds every control of its layout, and its picture has no
// see-through hole inside the outline.
TEST(Skin, OutlinesHoldTheirWindowsControls) {
    const Outline outlines[] = {
        {"background/cfgMainback.png",
         {},
         "background/cfgMainback.bmp",
         {edges(722, 34, 736, 47), edges(742, 34, 756, 47), edges(57, 560, 150, 586),
          edges(649, 560, 742, 586), edges(72, 162, 234, 182), edges(566, 162, 728, 182),
          edges(63, 37, 249, 62), edges(109, 525, 194, 544), edges(589, 525, 674, 544),
          edges(675, 441, 734, 457), edges(73, 185, 198, 202), edges(100, 201, 708, 482),
          edges(100, 480, 250, 506), edges(550, 480, 700, 506), edges(642, 258, 698, 439)}},
        {"background/dlg.png",
         {478, 292},
         "background/cfgMainback2.bmp",
         {edges(99, 32, 382, 66), edges(45, 86, 433, 124), edges(36, 112, 87, 128),
          edges(383, 171, 444, 190), edges(135, 219, 228, 245), edges(234, 219, 327, 245),
          edges(34, 104, 130, 194)}},
        {"background/dlg.png",
         {757, 582},
         "background/cfgMainback3.bmp",
         {edges(27, 78, 236, 507), edges(253, 80, 572, 509), edges(572, 80, 727, 509),
          edges(617, 516, 706, 541), edges(38, 516, 127, 541), edges(29, 478, 130, 496)}},
        {"background/dlg.png",
         {560, 440},
         "background/cfgMainback4.bmp",
         {edges(60, 28, 500, 62), edges(44, 80, 516, 96), edges(44, 166, 516, 292),
          edges(233, 402, 326, 428), edges(416, 333, 516, 359), edges(44, 362, 516, 398)}},
    };
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.outline);
        const QImage mask = picture(o.outline);
        ASSERT_FALSE(mask.isNull());
        const QRegion shape = regionFromImage(mask);
        EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "the corner is white: outside";
        for (const QRect& control : o.controls) {
            EXPECT_EQ(shape.intersected(control), QRegion(control))
                << control.x() << "," << control.y();
        }
        QImage background = picture(o.background);
        ASSERT_FALSE(background.isNull());
        const QSize size = o.backgroundSize.isEmpty() ? mask.size() : o.backgroundSize;
        EXPECT_EQ(mask.size(), size);
        background = background.scaled(size).convertToFormat(QImage::Format_ARGB32);
        int holes = 0;
        for (const QRect& run : shape) {
            for (int y = run.top(); y <= run.bottom(); ++y) {
                for (int x = run.left(); x <= run.right(); ++x) {
                    holes += qAlpha(background.pixel(x, y)) < 255 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(holes, 0);
    }
}

struct Keys {
    const char* section;
    std::vector<int> keys;
};

std::vector<int> range(int first, int last) {
    std::vector<int> keys;
    for (int k = first; k <= last; ++k) {
        keys.push_back(k);
    }
    return keys;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Skin, EveryTextTheWindowsReadIsThere) {
    const SkinText texts(kRoot);
    const Keys captions[] = {
        {"General",
         join(join(range(1, 19), range(23, 57)), {61, 62, 80, 81, 82, 83, 84, 85, 86, 87, 88})},
        {"WARNING", join(range(1, 10), {12, 13})},
        {"SINGLEKEY", {1, 3, 4, 5, 6, 7}},
        {"FireKey", {1, 2, 3, 4, 7, 8}},
        {"MACRO", join(range(1, 27), {29, 30})},
        {"BEACON", {1, 2}},
        {"ACCESSIBLE", range(1, 28)},
    };
    for (const Keys& section : captions) {
        for (const int key : section.keys) {
            EXPECT_FALSE(texts.text(section.section, key).empty()) << section.section << " " << key;
        }
    }
    const Keys labels[] = {{"FUNCTION_STRING", join(range(1, 16), {100})},
                           {"BASIC", range(1, 8)},
                           {"ADVANCED", range(1, 14)},
                           {"MEDIA", range(1, 8)},
                           {"DPI", range(1, 3)},
                           {"RATE", range(1, 2)},
                           {"SCROLL", range(1, 3)},
                           {"MACRO", {1}}};
    for (const Keys& section : labels) {
        for (const int key : section.keys) {
            EXPECT_FALSE(texts.menuText(section.section, key).empty())
                << section.section << " " << key;
        }
    }
}

TEST(Skin, EveryButtonFunctionHasALabel) {
    const SkinText texts(kRoot);
    for (int code = 1; code <= 255; ++code) {
        if (functionLabelKey(static_cast<uint8_t>(code))) {
            EXPECT_FALSE(texts.functionLabel(code).empty()) << code;
        }
    }
}

} // namespace
} // namespace oblen
