// Every window of the suite under a Wayland compositor: it opens, paints what it should where
// its outline says, takes a click and closes. Weston's headless backend has no input devices,
// so the clicks are the direct call: the events are given to the window's own widgets.
//
// A window that is built later is one more row of kWindows.
#include "agent/ProgressMarker.h"
#include "agent/ProgressWindow.h"
#include "config/MainWindow.h"
#include "config/dialogs/FireKeyDialog.h"
#include "config/dialogs/KeyCaptureDialog.h"
#include "config/dialogs/NameDialog.h"
#include "config/dialogs/WarningDialog.h"
#include "config/macro/editor/MacroEditor.h"
#include "config/session/AgentClient.h"
#include "config/session/DeckSession.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinMenu.h"
#include "controls/WindowShape.h"
#include "settings/KeyboardLayout.h"
#include "tests/desktop/ScreenCapture.h"
#include "tests/support/TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <ostream>

namespace oblen {
namespace {

namespace fs = std::filesystem;

// The configuration program's session and main window, as tunedeck builds them.
struct Deck {
    Deck() {
        fs::create_directories(data / "MacroDB");
        session.load();
    }
    test::TempDir dir;
    fs::path data = dir / "data";
    AgentClient client;
    DeckSession session{data, client};
    MainWindow main{session, OBLEN_SKIN_ROOT};
    UsKeyboardLayout layout;
};

// A key typed on the keyboard: the event as the platform gives it to the window, with the
// key's XKB code, which is what the capture library reads.
void typeKey(QWidget& window, int linuxKey, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, static_cast<quint32>(linuxKey + 8), 0, 0);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
}

SkinButton* buttonWithCaption(QWidget& window, const QString& caption) {
    for (auto* button : window.findChildren<SkinButton*>()) {
        if (button->caption() == caption) {
            return button;
        }
    }
    return nullptr;
}

// How a window stands to the main window.
enum class Over { Nothing, ModalDialog, Popup };

struct WindowCase {
    const char* name;
    Over over;
    // The outline bitmap, where the window has one.
    const char* outline;
    std::function<std::unique_ptr<QWidget>(Deck&)> open;
    // Clicks the window and tells whether it did what the click asks.
    std::function<bool(Deck&, QWidget&)> click;
};

const WindowCase kWindows[] = {
    {"tunedeck's main window", Over::Nothing, "background/cfgMainback.bmp",
     [](Deck&) { return std::unique_ptr<QWidget>(); },
     [](Deck& deck, QWidget&) {
         QTest::mouseClick(deck.main.findChild<SkinButton*>(QStringLiteral("tab3")),
                           Qt::LeftButton);
         return deck.main.currentPage() == 3;
     }},
    {"the warning dialog", Over::ModalDialog, nullptr,
     [](Deck& deck) {
         auto dialog = std::make_unique<WarningDialog>(
             OBLEN_SKIN_ROOT, WarningText{QStringLiteral("Warning"), QStringLiteral("Reset?"), {}},
             &deck.main);
         dialog->open();
         return std::unique_ptr<QWidget>(std::move(dialog));
     },
     [](Deck&, QWidget& window) {
         QTest::mouseClick(buttonWithCaption(window, QStringLiteral("Cancel")), Qt::LeftButton);
         return static_cast<QDialog&>(window).result() == WarningDialog::Cancelled &&
                !window.isVisible();
     }},
    {"tunelink's progress window", Over::Nothing, "controls/updatebar_Mask.BMP",
     [](Deck&) {
         auto window = std::make_unique<ProgressWindow>(OBLEN_SKIN_ROOT);
         window->show();
         return std::unique_ptr<QWidget>(std::move(window));
     },
     [](Deck&, QWidget& window) {
         auto* marker = static_cast<ProgressWindow&>(window).marker();
         QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(marker->width() / 2, 20));
         return marker->position() == 50;
     }},
    {"the name dialog", Over::ModalDialog, nullptr,
     [](Deck& deck) {
         auto dialog = std::make_unique<NameDialog>(
             OBLEN_SKIN_ROOT, DialogTexts{QStringLiteral("New macro"), QStringLiteral("Name")},
             &deck.main);
         dialog->open();
         return std::unique_ptr<QWidget>(std::move(dialog));
     },
     [](Deck&, QWidget& window) {
         QTest::keyClicks(window.findChild<SkinLineEdit*>(), QStringLiteral("reload"));
         QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("ok")), Qt::LeftButton);
         return static_cast<NameDialog&>(window).result() == SkinDialog::Confirmed &&
                static_cast<NameDialog&>(window).name() == QStringLiteral("reload");
     }},
    // Wayland lets no program see keys typed into others: the dialog takes those typed into
    // it, through the capture library.
    {"the key-capture dialog", Over::ModalDialog, nullptr,
     [](Deck& deck) {
         auto dialog = std::make_unique<KeyCaptureDialog>(
             OBLEN_SKIN_ROOT, CaptureMode::SingleKey,
             DialogTexts{QStringLiteral("Single key"), QStringLiteral("Press the key")},
             CapturedKeys{}, deck.layout, &deck.main);
         dialog->open();
         return std::unique_ptr<QWidget>(std::move(dialog));
     },
     [](Deck&, QWidget& window) {
         auto& dialog = static_cast<KeyCaptureDialog&>(window);
         typeKey(window, KEY_F, Qt::Key_F);
         if (!QTest::qWaitFor([&] { return dialog.keyText() == QStringLiteral("F"); }, 3000)) {
             return false;
         }
         QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("ok")), Qt::LeftButton);
         return dialog.result() == SkinDialog::Confirmed && dialog.keys().keyCount == 1;
     }},
    {"the fire-key dialog", Over::ModalDialog, nullptr,
     [](Deck& deck) {
         auto dialog = std::make_unique<FireKeyDialog>(
             OBLEN_SKIN_ROOT,
             DialogTexts{QStringLiteral("Rapid fire"), QStringLiteral("Rapid fire")},
             FireKeySettings{FireMode::Key, kNoKeyCode, 3, 10}, deck.layout, &deck.main);
         dialog->open();
         return std::unique_ptr<QWidget>(std::move(dialog));
     },
     [](Deck&, QWidget& window) {
         auto& dialog = static_cast<FireKeyDialog&>(window);
         typeKey(window, KEY_G, Qt::Key_G);
         if (!QTest::qWaitFor([&] { return dialog.keyText() == QStringLiteral("G"); }, 3000)) {
             return false;
         }
         QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("cancel")), Qt::LeftButton);
         return dialog.result() == SkinDialog::Cancelled;
     }},
    {"the macro editor", Over::ModalDialog, nullptr,
     [](Deck& deck) {
         auto editor = std::make_unique<MacroEditor>(OBLEN_SKIN_ROOT, deck.data, deck.client,
                                                     deck.layout, &deck.main);
         editor->open();
         return std::unique_ptr<QWidget>(std::move(editor));
     },
     [](Deck&, QWidget& window) {
         QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("close")), Qt::LeftButton);
         return static_cast<QDialog&>(window).result() == MacroEditor::Close && !window.isVisible();
     }},
    // Opened low on the main window, it would run off the screen's bottom edge: the compositor
    // keeps it on screen.
    {"the button-assignment menu", Over::Popup, nullptr,
     [](Deck& deck) {
         auto menu = std::make_unique<SkinMenu>(&deck.main);
         const QString pictures = QStringLiteral(OBLEN_SKIN_ROOT "/images/0409/background/");
         menu->setEntryPictures(pictures + "menuitem-n.png", pictures + "menuitem-d.png",
                                pictures + "menuitem-d2.png", pictures + "menuitem-n2.png");
         for (int id = 1; id <= 17; ++id) {
             menu->addEntry(QStringLiteral("Function %1").arg(id), id);
         }
         const QPoint anchor = deck.main.mapToGlobal(QPoint(400, deck.main.height() - 40));
         menu->open(anchor.x(), anchor.y());
         return std::unique_ptr<QWidget>(std::move(menu));
     },
     [](Deck&, QWidget& window) {
         auto& menu = static_cast<SkinMenu&>(window);
         QSignalSpy chosen(&menu, &SkinMenu::chosen);
         QTest::mouseClick(menu.entryButton(2), Qt::LeftButton);
         return chosen.count() == 1 && chosen.at(0).at(1).toInt() == 3 * 65536;
     }},
};

void PrintTo(const WindowCase& row, std::ostream* out) {
    *out << row.name;
}

class OnWayland : public ::testing::TestWithParam<WindowCase> {};

// The screen once the compositor has drawn what changed, window animations included.
QImage settledScreen() {
    QImage last = test::screenUnderTest().grab();
    for (int attempt = 0; attempt < 40; ++attempt) {
        QTest::qWait(50);
        QImage next = test::screenUnderTest().grab();
        if (next == last) {
            break;
        }
        last = std::move(next);
    }
    return last;
}

// The pixels that differ between two screenshots.
QRect changedArea(const QImage& before, const QImage& after) {
    QImage difference(after.size(), QImage::Format_RGB32);
    difference.fill(Qt::black);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                difference.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
    }
    return test::paintedArea(difference);
}

// Where the screen shows the window as it paints itself, judged by the window's opaque
// pixels: the place with the most of them, and the share of them shown there.
std::pair<QPoint, double> findOnScreen(const QImage& screen, const QImage& window) {
    // Every opaque pixel counts; the search probes the edges, where the colour changes, as
    // the flat background would match in many places.
    std::vector<QPoint> opaque;
    std::vector<QPoint> edges;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            if (qAlpha(window.pixel(x, y)) == 255) {
                opaque.emplace_back(x, y);
                if (x + 1 < window.width() && window.pixel(x, y) != window.pixel(x + 1, y)) {
                    edges.emplace_back(x, y);
                }
            }
        }
    }
    if (opaque.empty()) {
        return {{}, 0.0};
    }
    const auto matches = [&](QPoint at, const std::vector<QPoint>& points, std::size_t step) {
        long count = 0;
        for (std::size_t i = 0; i < points.size(); i += step) {
            count +=
                (screen.pixel(at + points[i]) & 0xFFFFFF) == (window.pixel(points[i]) & 0xFFFFFF);
        }
        return count;
    };
    QPoint best;
    long bestCount = -1;
    const std::size_t probeStep = std::max<std::size_t>(1, edges.size() / 64);
    for (int y = 0; y + window.height() <= screen.height(); ++y) {
        for (int x = 0; x + window.width() <= screen.width(); ++x) {
            const long count = matches({x, y}, edges, probeStep);
            if (count > bestCount) {
                bestCount = count;
                best = {x, y};
            }
        }
    }
    return {best,
            static_cast<double>(matches(best, opaque, 1)) / static_cast<double>(opaque.size())};
}

// The share of the window's pixels outside its outline that show the black background.
double blackOutside(const QImage& shown, const QRegion& outline) {
    long black = 0, outside = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!outline.contains(QPoint(x, y))) {
                ++outside;
                black += (shown.pixel(x, y) & 0xFFFFFF) == 0;
            }
        }
    }
    return outside == 0 ? 1.0 : static_cast<double>(black) / static_cast<double>(outside);
}

TEST_P(OnWayland, OpensPaintsTakesAClickAndCloses) {
    const WindowCase& row = GetParam();
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    Deck deck;
    const QImage empty = settledScreen();
    if (row.over != Over::Nothing) {
        deck.main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck.main));
    }
    std::unique_ptr<QWidget> opened = row.open(deck);
    QWidget& window = opened ? *opened : deck.main;
    if (!opened) {
        window.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage screen = settledScreen();
    test::keepScreenshot(screen, std::string("wayland-") + row.name);
    const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto [at, shown] = findOnScreen(screen, painted);
    EXPECT_GT(shown, 0.97) << "the window shows whole, as it paints itself";
    if (row.outline != nullptr && row.over == Over::Nothing) {
        const QRegion outline = regionFromImage(loadPicture(
            QStringLiteral(OBLEN_SKIN_ROOT "/images/0409/") + QLatin1String(row.outline)));
        EXPECT_GT(blackOutside(screen.copy(QRect(at, window.size())), outline), 0.99)
            << "nothing shows outside the outline";
    }
    if (row.over != Over::Nothing) {
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->transientParent(), deck.main.windowHandle());
        EXPECT_EQ(window.isModal(), row.over == Over::ModalDialog);
    }

    EXPECT_TRUE(row.click(deck, window));
    window.close();
    deck.main.close();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return changedArea(empty, test::screenUnderTest().grab()).isEmpty(); }, 3000))
        << "and it is gone";
}

INSTANTIATE_TEST_SUITE_P(Windows, OnWayland, ::testing::ValuesIn(kWindows), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
});

} // namespace
} // namespace oblen
