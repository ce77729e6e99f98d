// The button page offscreen: its rows, the menus its buttons open and where, choices made
// through the menus (with the page's questions answered by a fake), and the captions.
#include "config/pages/AssignmentPage.h"
#include "config/MainWindow.h"
#include "config/pages/AssignmentLayout.h"
#include "config/session/DeckSession.h"
#include "settings/ProfileFile.h"
#include "tests/config/AssignmentFixture.h"
#include "tests/config/FakeAssignmentDialogs.h"
#include "tests/config/FakePrompts.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace layout = AssignmentLayout;

class Page : public ::testing::Test {
  protected:
    void SetUp() override {
        test::fillLibrary(m_library, {{"Fire"}, {"Reload", 4}});
        ProfileSet set;
        ProfileFile::load(set, m_data.path());
        ASSERT_TRUE(ProfileFile::writeAll(set, m_data.path()));
        m_session.load();
        auto dialogs = std::make_unique<test::FakeAssignmentDialogs>();
        m_dialogs = dialogs.get();
        m_host.setWindowFlags(Qt::FramelessWindowHint); // as the main window: no frame
        m_host.setFixedSize(800, 612);
        m_page = new AssignmentPage(m_session, m_skin, &m_host, std::move(dialogs));
        m_page->setGeometry(m_host.rect());
        m_page->refresh();
        m_host.show();
    }

    SkinButton* button(int row) const { return m_page->assignmentButton(row); }
    SkinMenu* open(int row) {
        QTest::mouseClick(button(row), Qt::LeftButton);
        return m_page->menu();
    }
    // Walks the open menu with the keyboard to an entry (and into its sub-menu) and chooses.
    void chooseByKeys(int entry, int subEntry = -1) {
        SkinMenu* menu = m_page->menu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i <= entry; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        if (subEntry >= 0) {
            QTest::keyClick(menu, Qt::Key_Right);
            for (int i = 0; i < subEntry; ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
            }
        }
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the choice is applied once the menu is gone
    }
    const ButtonAssignment& stored(int row) const { return m_session.displayed().buttons[row]; }
    // The leftmost pixels of a menu entry: its picture without the caption.
    static QImage edgeOf(SkinButton* entry) { return entry->grab().toImage().copy(0, 0, 4, 10); }

    test::TempDir m_data;
    MacroLibrary m_library{m_data.path()};
    AgentClient m_client;
    DeckSession m_session{m_data.path(), m_client};
    WindowSkin m_skin{OBLEN_SKIN_ROOT};
    QWidget m_host;
    test::FakeAssignmentDialogs* m_dialogs = nullptr;
    AssignmentPage* m_page = nullptr;
};

TEST_F(Page, NineRowsWithBadgesAndTheFunctionsOfTheProfile) {
    const char* captions[] = {"Left click", "Right click", "Middle click", "Back",       "Forward",
                              "DPI up",     "DPI cycle",   "Scroll up",    "Scroll down"};
    const char* badges[] = {"1", "2", "3", "4", "5", "6", "7", "", ""};
    for (int row = 0; row < layout::kRows; ++row) {
        SCOPED_TRACE(row);
        auto* badge = m_page->findChild<SkinButton*>(QStringLiteral("badge%1").arg(row));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->geometry(), layout::badge(row));
        EXPECT_FALSE(badge->isEnabled());
        EXPECT_EQ(badge->caption(), badges[row]);
        EXPECT_FALSE(badge->accessibleName().isEmpty()) << "the wheel badges too";
        EXPECT_EQ(button(row)->geometry(), layout::assignmentButton(row));
        EXPECT_EQ(button(row)->caption(), captions[row]);
        EXPECT_EQ(button(row)->accessibleDescription(), badge->accessibleName());
    }
}

TEST_F(Page, ButtonsOpenTheFullMenuAndTheWheelStepsTheWheelMenu) {
    for (int row = 0; row < layout::kRows; ++row) {
        SCOPED_TRACE(row);
        SkinMenu* menu = open(row);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(m_page->menuRow(), row);
        const bool wheel = row >= 7;
        EXPECT_EQ(menu->findChildren<SkinButton*>(Qt::FindDirectChildrenOnly).size(),
                  wheel ? 11 : 17);
        EXPECT_EQ(menu->entryButton(0)->caption(), wheel ? "Scroll up" : "Left click");
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(m_page->menu(), nullptr);
        EXPECT_EQ(m_page->menuRow(), -1);
    }
}

TEST_F(Page, TheFullMenusSubmenusOpenWithTheirFunctions) {
    // The macro sub-menu holds the editor and the library's two macros.
    const std::pair<int, int> submenus[] = {{7, 8}, {8, 14}, {9, 8}, {10, 3}, {12, 3}, {14, 2}};
    SkinMenu* menu = open(1);
    for (const auto& [entry, count] : submenus) {
        SCOPED_TRACE(entry);
        emit menu->entryButton(entry)->pointerMoved(menu->entryButton(entry));
        SkinSubmenu* sub = menu->openSubmenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->findChildren<SkinButton*>().size(), count);
    }
    EXPECT_EQ(menu->openSubmenu()->button(0)->caption(), "Polling rate up");
    emit menu->entryButton(10)->pointerMoved(menu->entryButton(10));
    EXPECT_EQ(menu->openSubmenu()->button(2)->caption(), "Reload");
}

TEST_F(Page, OneMenuAtATimeAndABackgroundPressClosesIt) {
    QPointer<SkinMenu> first = open(2);
    SkinMenu* second = open(5);
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the first menu went";
    EXPECT_EQ(m_page->menuRow(), 5);
    EXPECT_TRUE(second->isVisible());
    m_page->backgroundPressed();
    EXPECT_EQ(m_page->menu(), nullptr);
    EXPECT_EQ(m_page->menuRow(), -1);
    EXPECT_FALSE(second->isVisible());
}

TEST_F(Page, ChoicesThroughTheMenusChangeTheProfileInMemoryOnly) {
    const std::string files = test::readText(ProfileFile::path(m_data.path(), 0));
    open(4);
    chooseByKeys(9, 4); // Media, Volume up
    EXPECT_EQ(stored(4).ButtonFunc, 43);
    EXPECT_EQ(button(4)->caption(), "Volume up");
    EXPECT_EQ(m_page->menu(), nullptr);

    open(8);
    chooseByKeys(7); // Right click on the wheel's down step
    EXPECT_EQ(stored(8).ButtonFunc, 2);
    EXPECT_EQ(button(8)->caption(), "Right click");

    open(3);
    chooseByKeys(10, 2); // the second macro
    EXPECT_EQ(stored(3).ButtonFunc, 100);
    EXPECT_EQ(stored(3).KeyNumber, 1);
    EXPECT_EQ(stored(3).LoopNumber, 4);
    EXPECT_EQ(stored(3).MacroName, "Reload");
    EXPECT_EQ(button(3)->caption(), "Reload");

    m_dialogs->keys = CapturedKeys{4, 1, {}};
    open(6);
    chooseByKeys(5); // Single key
    EXPECT_EQ(m_dialogs->captureMode, CaptureMode::SingleKey);
    EXPECT_EQ(stored(6).ButtonFunc, 6);
    EXPECT_EQ(button(6)->caption(), "A");

    EXPECT_EQ(test::readText(ProfileFile::path(m_data.path(), 0)), files) << "nothing written";
}

TEST_F(Page, TheLastLeftClickIsRefusedWithTheWarning) {
    open(0);
    chooseByKeys(1);
    EXPECT_EQ(m_dialogs->warnings, 1);
    EXPECT_EQ(stored(0).ButtonFunc, 1);
    EXPECT_EQ(button(0)->caption(), "Left click");
}

TEST_F(Page, AChoiceReachesOnlyTheShownPage) {
    SkinMenu* menu = open(4);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    m_page->hide(); // another tab before the choice is handled
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(4).ButtonFunc, 5);
}

TEST_F(Page, TheWheelMenusEntriesAllLookAlike) {
    SkinMenu* menu = open(7);
    const QImage plain = edgeOf(menu->entryButton(0));
    for (int entry = 1; entry < 11; ++entry) {
        EXPECT_EQ(edgeOf(menu->entryButton(entry)), plain) << entry;
    }
}

TEST_F(Page, AMenuNearTheScreensEdgesMovesLeftAndUp) {
    const QRect screen = m_host.screen()->availableGeometry();
    const QRect row0 = layout::assignmentButton(0);
    const QRect row8 = layout::assignmentButton(8);
    struct Case {
        const char* what;
        int row;
        QPoint window;
        QPoint menu;
    };
    // Entries are 170 x 22: two widths to the left, all entries but one up. Each window
    // position leaves the button's bottom-left corner 100 pixels from the edge.
    const int left = screen.right() - row0.left() - 100;
    const int high = screen.bottom() - row0.bottom() - 100;
    const int wheelHigh = screen.bottom() - row8.bottom() - 100;
    const Case cases[] = {
        {"room enough", 0, screen.topLeft(),
         screen.topLeft() + QPoint(row0.left(), row0.bottom() + 1)},
        {"the right edge",
         0,
         {left, screen.top()},
         QPoint(left + row0.left() - 340, screen.top() + row0.bottom() + 1)},
        {"the bottom edge",
         0,
         {screen.left(), high},
         QPoint(screen.left() + row0.left(), high + row0.bottom() + 1 - 352)},
        {"the wheel menu at the bottom",
         8,
         {screen.left(), wheelHigh},
         QPoint(screen.left() + row8.left(), wheelHigh + row8.bottom() + 1 - 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.move(c.window);
        SkinMenu* menu = open(c.row);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->pos(), c.menu);
        m_page->backgroundPressed();
    }
}

TEST(PageInWindow, APressOnTheBackgroundClosesTheMenuAndReloadsRewriteCaptions) {
    test::TempDir data;
    MacroLibrary library(data.path());
    test::fillLibrary(library, {{"Fire"}});
    ProfileSet set;
    ProfileFile::load(set, data.path());
    set.profiles[0].buttons[5] = {6, 100, 1, 0, {}, "Gone"};
    ASSERT_TRUE(ProfileFile::writeAll(set, data.path()));

    AgentClient client;
    DeckSession session(data.path(), client);
    session.load();
    MainWindow window(session, OBLEN_SKIN_ROOT, std::make_unique<test::FakePrompts>());
    window.show();
    auto* row5 = window.findChild<SkinButton*>("assignment5");
    ASSERT_NE(row5, nullptr);
    EXPECT_EQ(row5->caption(), "Disabled") << "its macro is gone";
    EXPECT_EQ(session.displayed().buttons[5].ButtonFunc, 16);

    QTest::mouseClick(window.findChild<SkinButton*>("assignment2"), Qt::LeftButton);
    auto* menu = window.findChild<SkinMenu*>("functionMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(600, 480));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(600, 480));

    // The mouse's read-back: the files anew, the captions with them.
    set.profiles[0].buttons[5] = {6, 100, 1, 0, {}, "Fire"};
    ASSERT_TRUE(ProfileFile::writeAll(set, data.path()));
    session.onReadBackFinished();
    EXPECT_EQ(row5->caption(), "Fire");
}

} // namespace
} // namespace oblen
