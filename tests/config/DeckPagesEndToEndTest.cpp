// The performance and lighting pages as the user drives them, with tunedeck, the agent it starts
// and the emulated mouse, on the private X server and bus of the end-to-end tests: what reaches
// the files and the mouse's memory, and when.
#include "device/DeviceReport.h"
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "settings/ProfileFile.h"
#include "tests/config/LiveDeck.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/config/XPointer.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::kApply;

constexpr QPoint kLightingTab(483, 172);
constexpr QPoint kPerformanceTab(318, 172);
constexpr QPoint kWhite(119 + 26 * 6, 300);

QPoint modeButton(int m) {
    return QPoint(175 + 150 * (m % 4), m < 4 ? 223 : 493);
}

QRgb screenPixel(QPoint at) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), 1, 1)
        .toImage()
        .pixel(0, 0);
}

class DeckPagesLive : public test::LiveDeck {
  protected:
    // Done once the agent has read the mouse into the files and the window shows the profile
    // it read.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startMouseAndDeck());
        m_profile = files().GroupID;
    }

    ProfileSet files() const { return test::loadedProfiles(data()); }
    // The displayed profile's lighting as the mouse's memory holds it.
    ProfileRecord mouseLighting() const {
        std::string out;
        ProfileRecord lighting;
        lighting.LedMode1 = -1; // nothing read
        const auto address = MemoryMap::lighting(m_profile);
        if (m_sim->control({"peek", std::to_string(address), "7"}, &out) == 0) {
            decodeLighting(
                parseHexBytes(out.substr(0, out.find('\n'))).value_or(std::vector<uint8_t>{}),
                lighting);
        }
        return lighting;
    }
    DpiStage mouseStage(int stage) const {
        std::string out;
        ProfileRecord record;
        const auto address = MemoryMap::dpiSelection(m_profile);
        if (m_sim->control({"peek", std::to_string(address), "32"}, &out) == 0) {
            decodeDpiBlock(
                parseHexBytes(out.substr(0, out.find('\n'))).value_or(std::vector<uint8_t>{}),
                record);
        }
        return record.DPIStageValue[stage];
    }
    std::string wire() const { return test::readText(m_wire); }
    // Waits until the mouse has been sent nothing for a while.
    void waitForQuiet() {
        std::string seen = wire();
        for (int i = 0; i < 100; ++i) {
            QThread::msleep(500);
            if (wire() == seen) {
                return;
            }
            seen = wire();
        }
    }
    // The mode buttons that show checked on the screen.
    std::vector<int> checkedModes() const {
        const QString skin = QStringLiteral(OBLEN_SKIN_ROOT "/images/0409/buttons/");
        const QImage upper(skin + "color-mode-page-2.png");
        const QImage lower(skin + "color-mode-page-4.png");
        std::vector<int> checked;
        for (int m = 0; m < 8; ++m) {
            // The left end shows only the picture; the caption is centred.
            const QPoint at = modeButton(m) - QPoint(70, 0);
            const QImage& picture = m < 4 ? upper : lower;
            if (screenPixel(at) == picture.pixel(5, 13)) {
                checked.push_back(m);
            }
        }
        return checked;
    }

    test::XPointer m_pointer{std::getenv("DISPLAY")};
    int m_profile = 0;
};

TEST_F(DeckPagesLive, ALightingClickReachesTheMousesMemory) {
    m_pointer.clickAt(kLightingTab.x(), kLightingTab.y());
    const int mode = files().profiles[m_profile].LedMode1 == 0 ? 2 : 0; // both show colours
    test::writeText(m_wire, "");
    m_pointer.clickAt(modeButton(mode).x(), modeButton(mode).y());
    ASSERT_TRUE(waitUntil([&] { return mouseLighting().LedMode1 == mode; }));
    const ProfileSet written = files();
    EXPECT_EQ(written.profiles[m_profile].LedMode1, mode);
    const auto report = DeviceReport::write(ReportId::Short, MemoryMap::lighting(m_profile),
                                            encodeLighting(written.profiles[m_profile]).main);
    EXPECT_NE(wire().find(wireLogLine("set", report.span())), std::string::npos)
        << "the wire log holds the lighting write:\n"
        << wire();

    m_pointer.clickAt(kWhite.x(), kWhite.y());
    EXPECT_TRUE(waitUntil([&] { return mouseLighting().LedColor[mode] == 0xFFFFFF; }));
    EXPECT_EQ(files().profiles[m_profile].LedColor[mode], 0xFFFFFF);
}

TEST_F(DeckPagesLive, FiveRapidClicksEndWithPageFilesAndMouseHoldingTheSameMode) {
    m_pointer.clickAt(kLightingTab.x(), kLightingTab.y());
    QThread::msleep(300);
    // One burst: no click waits for the one before it.
    std::vector<std::pair<int, int>> places;
    for (const int m : {1, 4, 0, 6, 2}) {
        places.emplace_back(modeButton(m).x(), modeButton(m).y());
    }
    m_pointer.clickEach(places);
    waitForQuiet();
    QThread::msleep(300); // the last repaint

    const std::vector<int> page = checkedModes();
    ASSERT_EQ(page.size(), 1u) << "exactly one mode shows checked";
    EXPECT_EQ(files().profiles[m_profile].LedMode1, page[0]);
    EXPECT_EQ(mouseLighting().LedMode1, page[0]);
}

TEST_F(DeckPagesLive, ASliderMoveChangesNothingOnDiskUntilApply) {
    m_pointer.clickAt(kPerformanceTab.x(), kPerformanceTab.y());
    QThread::msleep(300);
    const std::string before = test::profileFileBytes(data());
    const DpiStage mouseBefore = mouseStage(0);
    ASSERT_NE(mouseBefore.ValueX, 92);
    // The top of the first stage's track: the highest code, whichever of its sliders shows.
    m_pointer.clickAt(160, 258);
    QThread::msleep(500);
    EXPECT_EQ(test::profileFileBytes(data()), before);
    EXPECT_EQ(mouseStage(0), mouseBefore);

    m_pointer.clickAt(kApply.x(), kApply.y());
    ASSERT_TRUE(waitUntil([&] { return mouseStage(0).ValueX == 92; })) << "the mouse holds it";
    EXPECT_EQ(files().profiles[m_profile].DPIStageValue[0].ValueX, 92);
}

} // namespace
} // namespace oblen
