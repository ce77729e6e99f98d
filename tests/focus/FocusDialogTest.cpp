// "Profiles by application" in a real window on the X11 desktop (Xvfb and openbox), with the
// agent following the focus: clicks and keys come through the X server (XTest) as a user's
// do, what the dialog changes is read back from AppProfiles.ini, the pick takes the
// application the desktop brings to the front, and every control has a name for screen
// readers. The screenshot of the dialog stays in artifacts/app-profiles.
#include "config/dialogs/AppProfilesDialog.h"
#include "config/session/AgentClient.h"
#include "controls/SkinLabel.h"
#include "controls/SkinListBox.h"
#include "tests/config/XKeyboard.h"
#include "tests/config/XPointer.h"
#include "tests/focus/DesktopFocusTest.h"
#include "tests/focus/OpenboxDesktop.h"
#include "tests/support/FakeAgent.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <linux/input-event-codes.h>

namespace oblen::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::unique_ptr<OpenboxDesktop> g_desktop;

// The desktop main() starts before the application, which needs its display.
struct StartedOpenbox {
    static constexpr char kPlatform[] = "xcb";
    bool ready() const { return g_desktop->ready(); }
    bool focus(const std::string& appId) { return g_desktop->focus(appId); }
};

class AppProfilesWindow : public DesktopFocusTest<StartedOpenbox> {
  protected:
    void SetUp() override {
        DesktopFocusTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_pointer = std::make_unique<XPointer>(std::getenv("DISPLAY"));
        m_keyboard = std::make_unique<XKeyboard>(std::getenv("DISPLAY"));
        open();
    }

    void open() {
        m_dialog = std::make_unique<AppProfilesDialog>(OBLEN_SKIN_ROOT, dataFolder(), m_agent);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    static fs::path dataFolder() { return s_home->path() / "Documents" / "Oblen KX7 Gaming Mouse"; }
    static std::string rulesFile() { return readText(dataFolder() / "AppProfiles.ini"); }
    // Whether the file comes to hold this line, the event loop running meanwhile.
    static bool fileHolds(const std::string& line) {
        return QTest::qWaitFor([&] { return rulesFile().find(line + "\n") != std::string::npos; },
                               5000);
    }

    template <typename T = QWidget> T* control(const char* name) {
        return m_dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void clickOn(QWidget* widget, QPoint at = {}) {
        ASSERT_NE(widget, nullptr);
        // Where the window manager put the dialog, which Qt's mapping to the screen may not know.
        const QPoint global =
            m_dialog->pos() +
            widget->mapTo(m_dialog.get(), at.isNull() ? widget->rect().center() : at);
        m_pointer->clickAt(global.x(), global.y());
        QTest::qWait(100);
    }
    void clickOn(const char* name) { clickOn(control(name)); }
    void type(std::initializer_list<uint16_t> keys) {
        for (const uint16_t key : keys) {
            m_keyboard->tap(key);
        }
        QTest::qWait(100);
    }
    QStringList shownRules() {
        QStringList lines;
        auto* list = control<SkinListBox>("rules");
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text().trimmed();
        }
        return lines;
    }
    QString status() { return control<SkinLabel>("status")->text(); }

    AgentClient m_agent;
    std::unique_ptr<XPointer> m_pointer;
    std::unique_ptr<XKeyboard> m_keyboard;
    std::unique_ptr<AppProfilesDialog> m_dialog;
};

TEST_F(AppProfilesWindow, ShowsTheFileAndChangesItAtEachClickAndKey) {
    EXPECT_TRUE(control<SkinButton>("enabled")->isChecked());
    EXPECT_TRUE(control<SkinButton>("default2")->isChecked());
    EXPECT_EQ(shownRules(), QStringList{"org.example.Game, profile 4"});

    clickOn("default0");
    EXPECT_TRUE(fileHolds("DefaultProfile=0")) << rulesFile();

    // A typed id, with the profile chosen below the list; Enter adds it.
    clickOn("profile3");
    clickOn("appId");
    type({KEY_S, KEY_T, KEY_E, KEY_A, KEY_M, KEY_ENTER});
    EXPECT_TRUE(fileHolds("steam=3")) << rulesFile();
    EXPECT_EQ(control<QLineEdit>("appId")->text(), "") << "ready for the next id";

    // The selected rule's profile changes with the row below the list.
    auto* list = control<SkinListBox>("rules");
    clickOn(list, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(control<SkinButton>("profile4")->isChecked()) << "the game's profile";
    clickOn("profile5");
    EXPECT_TRUE(fileHolds("org.example.Game=5")) << rulesFile();

    // tunectl changes the file meanwhile: the dialog shows it, and its next change keeps it.
    ASSERT_EQ(s_bed->tunectl({"apps", "add", "tool", "2"}).exitCode, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRules().contains("tool, profile 2"); }, 5000))
        << shownRules().join(" / ").toStdString();
    list->setFocus();
    type({KEY_DOWN});
    clickOn("remove");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return rulesFile().find("steam=") == std::string::npos; }, 5000))
        << rulesFile();
    EXPECT_TRUE(fileHolds("tool=2")) << "tunectl's rule stays";
    EXPECT_TRUE(fileHolds("org.example.Game=5"));

    // Space on the focused switch turns the feature off; what is no id is refused and said.
    control("enabled")->setFocus();
    type({KEY_SPACE});
    EXPECT_TRUE(fileHolds("Enabled=0")) << rulesFile();
    const std::string before = rulesFile();
    clickOn("appId");
    type({KEY_A, KEY_SLASH, KEY_B, KEY_ENTER});
    EXPECT_EQ(rulesFile(), before);
    EXPECT_TRUE(status().startsWith("An application id has")) << status().toStdString();

    const QRect area = m_dialog->frameGeometry();
    QDir().mkpath(OBLEN_ARTIFACTS);
    m_dialog->screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(QStringLiteral(OBLEN_ARTIFACTS "/app-profiles.png"));

    type({KEY_ESC});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_dialog->isVisible(); }, 2000)) << "Escape closes";
    ASSERT_EQ(s_bed->tunectl({"apps", "on"}).exitCode, 0);
}

// Pick counts five seconds down; the application the desktop brings to the front meanwhile
// gets a rule, the dialog's own window does not.
TEST_F(AppProfilesWindow, PickTakesTheNextApplicationBroughtToTheFront) {
    clickOn("profile1");
    clickOn("pick");
    EXPECT_EQ(status(), "Bring the application to the front: 5 s");
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kEditor));
    EXPECT_TRUE(fileHolds("org.example.Editor=1")) << rulesFile();
    EXPECT_EQ(status(), "Picked org.example.Editor.");
    EXPECT_TRUE(shownRules().contains("org.example.Editor, profile 1"));

    // Nothing comes to the front within the five seconds: nothing is added.
    const std::string before = rulesFile();
    clickOn("pick");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status().startsWith("No application"); }, 7000))
        << status().toStdString();
    EXPECT_EQ(rulesFile(), before);
    ASSERT_EQ(s_bed->tunectl({"apps", "remove", FocusTestbed::kEditor}).exitCode, 0);
}

TEST_F(AppProfilesWindow, EveryControlHasANameForScreenReaders) {
    struct Case {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"enabled", QAccessible::CheckBox, "Switch the profile with the application in front"},
        {"default0", QAccessible::RadioButton, "Without a rule: Keep"},
        {"default3", QAccessible::RadioButton, "Without a rule: 3"},
        {"rules", QAccessible::List, "Rules (application, profile)"},
        {"profile5", QAccessible::RadioButton, "Profile of the rule: 5"},
        {"appId", QAccessible::EditableText, "Application id"},
        {"pick", QAccessible::Button, "Pick"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control(c.control));
        ASSERT_NE(accessible, nullptr) << c.control;
        EXPECT_EQ(accessible->role(), c.role) << c.control;
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name) << c.control;
    }
    for (QWidget* widget : m_dialog->findChildren<QWidget*>()) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            EXPECT_FALSE(
                QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
                << widget->objectName().toStdString();
        }
    }
}

// Last: the agent ends. The dialog says why the rules do nothing now, and what the agent says
// when it cannot see the focus.
TEST_F(AppProfilesWindow, TellsWhyTheRulesDoNothing) {
    m_dialog.reset();
    EXPECT_EQ(s_bed->stopAgent(), 0);
    open();
    EXPECT_EQ(status(), "tunelink is not running: the rules take effect once it runs.");
    m_dialog.reset();
    FakeAgent agent;
    ASSERT_TRUE(agent.ready());
    open();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status() == QLatin1String(FakeAgentService::kFocusProblem); }, 5000))
        << status().toStdString();
}

} // namespace
} // namespace oblen::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    using oblen::test::g_desktop;
    g_desktop = std::make_unique<oblen::test::OpenboxDesktop>();
    if (!g_desktop->ready()) {
        std::fprintf(stderr, "the X server or openbox did not start\n");
        return 1;
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    g_desktop.reset();
    return result;
}
