// The skin the build lays out beside the programs: the pictures the agent loads and the
// texts of the button functions and the tray menu.
#include "ButtonFunction.h"
#include "SkinText.h"
#include "WindowShape.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

const std::filesystem::path kRoot = OBLEN_SKIN_ROOT;

QImage picture(const std::string& name) {
    return loadPicture(QString::fromStdString((kRoot / "images" / "0409" / name).string()));
}

TEST(Skin, ProgressBarPicturesFitTogether) {
    const QImage empty = picture("controls/updatebar_n.jpg");
    const QImage filled = picture("controls/updatebar_o.jpg");
    const QImage mask = picture("controls/updatebar_Mask.BMP");
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(filled.size(), empty.size());
    EXPECT_EQ(mask.size(), empty.size());
    const QRegion shape = regionFromImage(mask);
    EXPECT_EQ(shape.boundingRect(), QRect(QPoint(0, 0), mask.size()));
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "rounded ends: the corners are outside";
    EXPECT_TRUE(shape.contains(QPoint(mask.width() / 2, mask.height() / 2)));
    EXPECT_FALSE(picture("tunelink.png").isNull());
}

TEST(Skin, EveryFunctionAndTrayEntryHasAText) {
    const SkinText texts(kRoot);
    for (int code = 1; code <= 255; ++code) {
        const bool unassigned = (code >= 8 && code <= 11) || code == 15;
        if (functionLabelKey(static_cast<uint8_t>(code)) && !unassigned) {
            EXPECT_FALSE(texts.functionLabel(code).empty()) << code;
        }
    }
    EXPECT_FALSE(texts.text("BEACON", 1).empty());
    EXPECT_FALSE(texts.text("BEACON", 2).empty());
}

} // namespace
} // namespace oblen
