// The main window offscreen: pages and tabs, profile buttons, the connection notices and the
// commands, with the session behind it and a fake agent on the test's own bus.
#include "config/MainWindow.h"
#include "cli/ProgramVersion.h"
#include "config/session/AgentClient.h"
#include "config/session/DeckService.h"
#include "config/session/DeckSession.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "platform/DeckProxy.h"
#include "settings/NoticeSettings.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "tests/config/FakePrompts.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/NamedControls.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::waitUntil;
using Strings = std::vector<std::string>;

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(m_data / "MacroDB");
        ProfileFile::load(m_saved, m_data);
        m_saved.GroupID = 1;
        ASSERT_TRUE(ProfileFile::writeAll(m_saved, m_data));
        m_session.load();
        open();
    }
    void open() {
        auto prompts = std::make_unique<test::FakePrompts>();
        m_prompts = prompts.get();
        m_window = std::make_unique<MainWindow>(m_session, OBLEN_SKIN_ROOT, std::move(prompts));
        m_window->show();
    }
    // A fake agent still running is stopped first, and the client must have seen it leave: its
    // leaving is reported as "no mouse" and must not pass for the new agent's first report.
    void startAgent(const std::string& answer) {
        if (m_agent) {
            QSignalSpy gone(&m_session.agent(), &AgentClient::agentVanished);
            m_agent.reset();
            ASSERT_TRUE(waitUntil([&] { return !gone.isEmpty(); }));
        }
        QCoreApplication::processEvents(); // the client follows the bus from here on
        QSignalSpy told(&m_session, &DeckSession::deviceReported);
        m_agent = std::make_unique<test::FakeAgent>(answer, m_data);
        ASSERT_TRUE(m_agent->ready());
        // The agent is asked at once whether a mouse is connected.
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    }
    void waitForAnswer() const {
        ASSERT_TRUE(waitUntil([this] { return !m_session.busy(); }));
    }
    SkinButton* button(const QString& name) const { return test::control(*m_window, name); }
    // A click, and the agent's answer to what it asked, if anything.
    void click(const QString& name) const {
        clickNow(name);
        waitForAnswer();
    }
    void clickNow(const QString& name) const { test::click(*m_window, name); }
    bool shown(const QString& name) const {
        return m_window->findChild<QWidget*>(name)->isVisibleTo(m_window.get());
    }
    std::vector<int> checkedProfileButtons() const {
        std::vector<int> checked;
        for (int i = 1; i <= kProfileCount; ++i) {
            if (button(QStringLiteral("profile%1").arg(i))->isChecked()) {
                checked.push_back(i);
            }
        }
        return checked;
    }
    std::string fileBytes() const { return test::profileFileBytes(m_data); }
    QString labelText(const QString& name) const {
        return m_window->findChild<SkinLabel*>(name)->text();
    }
    void editScrollLines(int lines) {
        m_session.editDisplayed([lines](ProfileRecord& r) { r.WheelScrollLines = lines; });
    }
    void reportDevice(bool present) { m_session.onConnectedChanged(present); }
    static bool busyCursor() {
        return QApplication::overrideCursor() != nullptr &&
               QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    }

    test::TempDir m_dir;
    fs::path m_data = m_dir / "data";
    ProfileSet m_saved; // the files as each test starts
    AgentClient m_client;
    DeckSession m_session{m_data, m_client};
    test::FakePrompts* m_prompts = nullptr;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<test::FakeAgent> m_agent;
};

TEST_F(Window, OpensOnPageOneWithTheSkinsSizeAndTitle) {
    EXPECT_EQ(m_window->currentPage(), 1);
    EXPECT_EQ(m_window->size(), QSize(800, 612)) << "the size of cfgMainback.png";
    EXPECT_EQ(m_window->windowTitle(), "OBLEN KX7 GAMING MOUSE");
    EXPECT_FALSE(m_window->mask().isEmpty()) << "shaped by cfgMainback.bmp";
    EXPECT_TRUE(m_window->mask().contains(QPoint(400, 300)));
    EXPECT_FALSE(m_window->mask().contains(QPoint(0, 0))) << "a corner lies outside the outline";
    EXPECT_EQ(button("minimise")->accessibleName(), "Minimise") << "picture buttons have names";
    EXPECT_EQ(button("close")->accessibleName(), "Close");
}

// One version: the About page says the one the build gives the programs' --version.
TEST_F(Window, TheAboutPageShowsTheBuildsVersion) {
    const QString version =
        QString::fromUtf8(kSuiteVersion.data(), static_cast<qsizetype>(kSuiteVersion.size()));
    QStringList lines;
    for (const SkinLabel* label : m_window->findChildren<SkinLabel*>()) {
        lines << label->text();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Configuration for Linux, version ") + version))
        << lines.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Window, EveryPictureOnlyControlShowsItsNameAsItsTooltip) {
    int named = 0;
    for (QWidget* control : m_window->findChildren<QWidget*>()) {
        auto* button = qobject_cast<SkinButton*>(control);
        const bool pictureOnly = (button != nullptr && button->caption().isEmpty()) ||
                                 qobject_cast<SkinSlider*>(control) != nullptr;
        if (!pictureOnly || control->accessibleName().isEmpty()) {
            continue;
        }
        ++named;
        EXPECT_EQ(control->toolTip(), control->accessibleName())
            << control->objectName().toStdString();
    }
    // Minimise, close, the two wheel badges, seven colours, fifteen DPI sliders.
    EXPECT_GE(named, 26);
}

TEST_F(Window, EachTabShowsItsPageAndOnlyPageFourHidesTheProfileButtons) {
    auto* stack = m_window->findChild<QStackedWidget*>();
    for (const int page : {2, 4, 3, 1, 4, 2}) {
        SCOPED_TRACE(page);
        click(QStringLiteral("tab%1").arg(page));
        EXPECT_EQ(m_window->currentPage(), page);
        EXPECT_EQ(stack->currentIndex(), page - 1);
        for (int tab = 1; tab <= 4; ++tab) {
            EXPECT_EQ(button(QStringLiteral("tab%1").arg(tab))->isChecked(), tab == page) << tab;
        }
        for (int i = 1; i <= kProfileCount; ++i) {
            EXPECT_EQ(shown(QStringLiteral("profile%1").arg(i)), page != 4) << i;
        }
    }
}

TEST_F(Window, ClickingTheShownTabKeepsItCheckedAndChangesNothing) {
    click("tab3");
    click("tab3");
    EXPECT_EQ(m_window->currentPage(), 3);
    EXPECT_TRUE(button("tab3")->isChecked());
    EXPECT_FALSE(button("tab1")->isChecked());
}

TEST_F(Window, ExactlyTheDisplayedProfileButtonIsChecked) {
    EXPECT_EQ(checkedProfileButtons(), std::vector<int>{2});
    click("profile4");
    EXPECT_EQ(m_session.displayedProfile(), 3);
    EXPECT_EQ(checkedProfileButtons(), std::vector<int>{4});
    click("profile4"); // the checked one again: it flips itself, the refresh checks it again
    EXPECT_EQ(checkedProfileButtons(), std::vector<int>{4});
    m_session.onProfileChangedOnMouse(0);
    EXPECT_EQ(checkedProfileButtons(), std::vector<int>{1}) << "the mouse's profile button";
}

TEST_F(Window, PageTwoShowsTheStageInUse) {
    click("tab2");
    auto* label = m_window->findChild<SkinLabel*>("currentStage");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              QStringLiteral("Current Stage : %1").arg(m_session.displayed().DPI + 1));
    m_session.onDpiStageChangedOnMouse(4);
    EXPECT_EQ(label->text(), "Current Stage : 5");
}

// Apply is enabled while the agent has a mouse, not while it has none. With no agent at all the
// window knows of no mouse, and Apply is what starts the agent.
TEST_F(Window, ApplyIsEnabledWhileAMouseIsConnectedOrNoAgentRuns) {
    EXPECT_TRUE(button("apply")->isEnabled()) << "no agent";
    EXPECT_FALSE(shown("connected"));
    EXPECT_FALSE(shown("notConnected")) << "neither notice at start";
    reportDevice(true);
    EXPECT_TRUE(shown("connected"));
    EXPECT_FALSE(shown("notConnected"));
    reportDevice(false);
    EXPECT_FALSE(shown("connected"));
    EXPECT_TRUE(shown("notConnected"));

    startAgent("done");
    reportDevice(false);
    EXPECT_FALSE(button("apply")->isEnabled()) << "an agent without a mouse";
    reportDevice(true);
    EXPECT_TRUE(button("apply")->isEnabled());
    m_agent.reset();
    EXPECT_TRUE(waitUntil([this] { return !m_session.devicePresent(); })) << "the agent left";
    EXPECT_TRUE(button("apply")->isEnabled());

    startAgent("done");
    ASSERT_TRUE(SharedFlags(m_data).setDevice(true));
    m_session.load();
    open();
    EXPECT_TRUE(button("apply")->isEnabled()) << "a mouse connected at start";
    EXPECT_FALSE(shown("connected")) << "no notice at start";
}

// An agent started again reports no mouse for a moment: Apply, disabled meanwhile, takes the
// keyboard focus back rather than leaving it wherever Qt handed it on.
TEST_F(Window, ApplyTakesBackTheFocusItHadBeforeAMomentDisabled) {
    startAgent("done");
    reportDevice(true);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    button("apply")->setFocus();
    ASSERT_TRUE(button("apply")->hasFocus());
    reportDevice(false);
    EXPECT_FALSE(button("apply")->hasFocus());
    reportDevice(true);
    EXPECT_TRUE(button("apply")->hasFocus());

    reportDevice(false);
    button("cancel")->setFocus(); // the user moves on
    reportDevice(true);
    EXPECT_TRUE(button("cancel")->hasFocus());
}

TEST_F(Window, TheConnectedNoticeGoesAfterThreeSeconds) {
    reportDevice(true);
    QTest::qWait(2800);
    EXPECT_TRUE(shown("connected"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !shown("connected"); }, 2000));
}

TEST_F(Window, TheNotConnectedNoticeBlinksEvenlyAcrossTheCountersWrap) {
    auto* notices = m_window->findChild<DeviceNotices*>();
    ASSERT_NE(notices, nullptr);
    std::vector<bool> seen;
    for (int step = 0; step < DeviceNotices::kBlinkWrap + 4; ++step) {
        notices->blink();
        seen.push_back(shown("notConnected"));
    }
    EXPECT_FALSE(seen.front()) << "hidden on the first step";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_NE(seen[i], seen[i - 1]) << "step " << i;
    }
    EXPECT_EQ(notices->blinkCounter(), 4) << "the counter went round";
}

TEST_F(Window, ResetAllAsksFirstAndMakesProfileOneCurrent) {
    startAgent("done");
    m_prompts->confirm = false;
    const std::string before = fileBytes();
    click("resetAll");
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Reset all five profiles?");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(m_session.busy());

    m_prompts->confirm = true;
    click("resetAll");
    EXPECT_EQ(checkedProfileButtons(), std::vector<int>{1});
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"});
    EXPECT_EQ(test::loadedProfiles(m_data), m_session.profiles());
}

TEST_F(Window, ResetProfileAsksWithItsOwnTexts) {
    m_prompts->confirm = false;
    click("resetProfile");
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Reset this profile?");
    EXPECT_FALSE(m_prompts->warnings[0].detail.isEmpty());
}

TEST_F(Window, WithNothingUnsavedEveryWayOfClosingClosesAtOnce) {
    startAgent("done");
    const std::string before = fileBytes();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"cancel", [this] { click("cancel"); }},
        {"close", [this] { click("close"); }},
        {"Escape", [this] { QTest::keyClick(m_window.get(), Qt::Key_Escape); }},
        {"the window manager", [this] { m_window->close(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        m_window->show();
        end();
        EXPECT_FALSE(m_window->isVisible());
    }
    EXPECT_TRUE(m_prompts->questions.empty());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(m_agent->calls().empty());
}

TEST_F(Window, CancelDiscardsUnsavedEditsWithoutAsking) {
    startAgent("done");
    const std::string before = fileBytes();
    editScrollLines(33);
    click("cancel");
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_prompts->questions.empty());
    EXPECT_FALSE(m_session.hasUnsavedEdits());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Window, ClosingWithUnsavedEditsAsksAndDoesWhatIsChosen) {
    struct Case {
        UnsavedChoice choice;
        bool closes;
        Strings calls;
        bool written;
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close", [this] { clickNow("close"); }},
        {"Escape", [this] { QTest::keyClick(m_window.get(), Qt::Key_Escape); }},
        {"the window manager", [this] { m_window->close(); }},
    };
    const Case cases[] = {{UnsavedChoice::KeepEditing, false, {}, false},
                          {UnsavedChoice::Discard, true, {}, false},
                          {UnsavedChoice::Apply, true, {"WriteAll"}, true}};
    const int original = m_session.displayed().WheelScrollLines;
    for (const auto& [way, close] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + " " + std::to_string(static_cast<int>(c.choice)));
            ASSERT_TRUE(ProfileFile::writeAll(m_saved, m_data));
            m_session.load();
            m_window->show();
            startAgent("done");
            editScrollLines(33);
            m_prompts->questions.clear();
            m_prompts->unsavedChoice = c.choice;
            close();
            waitForAnswer();
            ASSERT_EQ(m_prompts->questions.size(), 1u);
            EXPECT_EQ(m_prompts->questions[0].text.title, "Unsaved changes");
            EXPECT_EQ(m_prompts->questions[0].apply, "Apply and close");
            EXPECT_EQ(m_prompts->questions[0].keepEditing, "Keep editing");
            EXPECT_TRUE(waitUntil([&] { return m_window->isVisible() != c.closes; }));
            EXPECT_EQ(m_agent->calls(), c.calls);
            const int inTheFiles = c.written ? 33 : original;
            EXPECT_EQ(test::loadedProfiles(m_data).profiles[1].WheelScrollLines, inTheFiles);
            EXPECT_EQ(m_session.displayed().WheelScrollLines, c.closes ? inTheFiles : 33)
                << "kept while editing goes on";
            if (!c.closes) {
                m_session.discardEdits();
            }
        }
    }
}

TEST_F(Window, ChoosingAnotherProfileWithUnsavedEditsAsksAndFilesAgreeWithTheMouse) {
    struct Case {
        UnsavedChoice choice;
        std::vector<int> checked;
        Strings calls;
        bool written; // profile 2's edit
    };
    const Case cases[] = {{UnsavedChoice::KeepEditing, {2}, {}, false},
                          {UnsavedChoice::Discard, {4}, {"ActivateProfile 4"}, false},
                          {UnsavedChoice::Apply, {4}, {"WriteAll", "ActivateProfile 4"}, true}};
    const int original = m_session.displayed().WheelScrollLines;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        startAgent("done");
        editScrollLines(33);
        m_prompts->questions.clear();
        m_prompts->unsavedChoice = c.choice;
        click("profile4");
        ASSERT_EQ(m_prompts->questions.size(), 1u);
        EXPECT_EQ(m_prompts->questions[0].apply, "Apply");
        EXPECT_EQ(checkedProfileButtons(), c.checked);
        EXPECT_EQ(m_agent->calls(), c.calls);
        const ProfileSet files = test::loadedProfiles(m_data);
        EXPECT_EQ(files.profiles[1].WheelScrollLines, c.written ? 33 : original);
        if (!c.calls.empty()) {
            // What the agent read at each call is what the files hold now.
            EXPECT_EQ(m_agent->filesAt(static_cast<int>(c.calls.size())), files);
            EXPECT_FALSE(m_session.hasUnsavedEdits());
        }
        m_session.discardEdits();
        ASSERT_TRUE(ProfileFile::writeAll(m_saved, m_data));
        m_session.load();
    }
}

TEST_F(Window, UnsavedEditsShowUntilAppliedOrDiscarded) {
    startAgent("done");
    const auto showsUnsaved = [this] { return shown("unsaved") && button("apply")->isChecked(); };
    EXPECT_FALSE(shown("unsaved"));
    editScrollLines(33);
    EXPECT_TRUE(showsUnsaved());
    EXPECT_EQ(labelText("unsaved"), "Unsaved changes");
    click("apply");
    EXPECT_FALSE(shown("unsaved"));
    EXPECT_FALSE(button("apply")->isChecked());
    editScrollLines(34);
    EXPECT_TRUE(showsUnsaved());
    m_session.discardEdits();
    EXPECT_FALSE(shown("unsaved"));
    editScrollLines(35);
    reportDevice(false);
    EXPECT_TRUE(shown("unsaved"));
    EXPECT_FALSE(button("apply")->isChecked()) << "a disabled Apply is not lit";
}

TEST_F(Window, ASuccessfulApplyIsConfirmedBrieflyAndAFailedOneIsNot) {
    for (const std::string answer : {"MouseNotWritten", "done"}) {
        SCOPED_TRACE(answer);
        startAgent(answer);
        click("apply");
        EXPECT_EQ(shown("saved"), answer == "done");
    }
    EXPECT_EQ(labelText("saved"), "Saved to the mouse");
    EXPECT_FALSE(shown("connected"));
    QTest::qWait(1500);
    EXPECT_TRUE(shown("saved"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !shown("saved"); }, 1500));
}

TEST_F(Window, TheStatusTellsTheConnectionAtAnyTimeAndAStartingAgentIsNoPlug) {
    EXPECT_EQ(labelText("status"), "No mouse") << "at start, no agent";
    startAgent("done");
    EXPECT_EQ(labelText("status"), "Connected");
    EXPECT_FALSE(shown("connected")) << "the agent's start-up is no plug";
    EXPECT_TRUE(button("apply")->isEnabled());
    reportDevice(false);
    EXPECT_EQ(labelText("status"), "No mouse");
    QTest::qWait(DeviceNotices::kAgentStartUp.count() + 500);
    reportDevice(true);
    EXPECT_EQ(labelText("status"), "Connected");
    EXPECT_TRUE(shown("connected")) << "a plug";
}

TEST_F(Window, OkWritesAsksTheAgentAndClosesButStaysWhenTheFilesCannotBeWritten) {
    startAgent("done");
    fs::remove(ProfileFile::path(m_data, 4));
    fs::create_directory(ProfileFile::path(m_data, 4));
    click("ok");
    EXPECT_TRUE(m_window->isVisible()) << "the edits are not lost with the window";
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Settings not saved");

    fs::remove(ProfileFile::path(m_data, 4));
    click("ok");
    EXPECT_TRUE(waitUntil([this] { return !m_window->isVisible(); }));
    EXPECT_EQ(m_agent->calls(), (Strings{"WriteAll", "WriteAll"}));
    EXPECT_EQ(m_prompts->warnings.size(), 1u);
}

// Page 4's switch for the agent's notices of changes made on the mouse: a check box like the
// others, to the mouse, the keyboard and a screen reader; it follows the file, which tunectl
// may turn while the page is open.
TEST_F(Window, PageFourSwitchesTheAgentsNoticesOfChangesOnTheMouse) {
    NoticeSettings agentSide(m_data);
    click("tab4");
    SkinButton* box = button("noticesSwitch");
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isChecked()) << "on at first";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Name),
              "Show changes made on the mouse as desktop notices");
    clickNow("noticesSwitch");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(agentSide.mouseChanges());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(agentSide.mouseChanges());

    ASSERT_TRUE(NoticeSettings(m_data).setMouseChanges(false));
    EXPECT_TRUE(waitUntil([box] { return !box->isChecked(); })) << "turned by another program";

    fs::remove(NoticeSettings::path(m_data));
    fs::create_directory(NoticeSettings::path(m_data));
    clickNow("noticesSwitch");
    EXPECT_FALSE(box->isChecked()) << "not written: it shows what the agent goes by";
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Settings not saved");
    EXPECT_TRUE(m_agent == nullptr) << "nothing asked of the agent";
}

TEST_F(Window, OkClosesOnlyOnceTheAgentHasAnsweredAndItsProblemIsTold) {
    struct Case {
        const char* answer; // "leave": the agent leaves the bus without answering
        bool answersAtOnce;
        std::vector<QString> warnings;
    };
    const Case cases[] = {{"slow", false, {}},
                          {"MouseNotWritten", true, {"Mouse not updated"}},
                          {"leave", false, {"No answer from tunelink"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const bool leaves = std::string(c.answer) == "leave";
        startAgent(leaves ? "never" : c.answer);
        open();
        reportDevice(true);
        std::vector<bool> shownWhenTold;
        const auto told = QObject::connect(&m_session, &DeckSession::problemOccurred,
                                           [&] { shownWhenTold.push_back(m_window->isVisible()); });
        clickNow("ok");
        ASSERT_TRUE(waitUntil([&] { return !m_agent->calls().empty(); }));
        if (!c.answersAtOnce) {
            EXPECT_TRUE(m_window->isVisible()) << "the agent has not answered yet";
        }
        if (leaves) {
            m_agent->leave();
        }
        EXPECT_TRUE(waitUntil([this] { return !m_window->isVisible(); }));
        EXPECT_FALSE(m_session.busy());
        std::vector<QString> warnings;
        for (const WarningText& warning : m_prompts->warnings) {
            warnings.push_back(warning.title);
        }
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(shownWhenTold, std::vector<bool>(c.warnings.size(), true))
            << "the problem is told in the window before it closes";
        QObject::disconnect(told);
    }
}

TEST_F(Window, ImportAndExportGoThroughTheChosenFiles) {
    m_prompts->file = m_dir / "p.pfd";
    click("export");
    EXPECT_TRUE(fs::exists(m_dir / "p.pfd"));
    test::writeText(m_dir / "p.pfd", "not a profile");
    click("import");
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Import failed");
    EXPECT_EQ(m_prompts->warnings[0].message, "This file is not an exported profile.");

    m_prompts->file.reset(); // the dialog cancelled
    click("import");
    click("export");
    EXPECT_EQ(m_prompts->warnings.size(), 1u);
}

TEST_F(Window, WhileTheAgentWorksTheWindowTakesNoInputNorQueuesItAndStaysOpen) {
    startAgent("slow");
    reportDevice(true);
    clickNow("apply");
    ASSERT_TRUE(m_session.busy()) << "the click did not wait for the agent";
    EXPECT_TRUE(busyCursor());
    clickNow("apply");
    clickNow("tab2");
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    m_window->close();
    EXPECT_EQ(m_window->currentPage(), 1) << "the click went nowhere";
    EXPECT_TRUE(m_window->isVisible()) << "the window was not closed under the request";

    waitForAnswer();
    EXPECT_FALSE(busyCursor());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->currentPage(), 1) << "nothing was done afterwards";
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"}) << "the second apply was not queued";
    click("tab2");
    EXPECT_EQ(m_window->currentPage(), 2) << "input is taken again after the answer";
}

// The agent's tray and a second start reach the window through its bus name.
class WindowOnTheBus : public Window {
  protected:
    void SetUp() override {
        Window::SetUp();
        ASSERT_TRUE(m_service.publish());
        m_name = BusName::claim(QString::fromLatin1(bus::kDeckService));
        ASSERT_TRUE(m_name);
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(kCaller); }
    // Calls the window's API from a connection of another program's, until it has answered.
    void call(const std::function<QDBusPendingReply<>(DeckProxy&)>& method) {
        DeckProxy deck(QString::fromLatin1(bus::kDeckService), QString::fromLatin1(bus::kDeckPath),
                       QDBusConnection::connectToBus(QDBusConnection::SessionBus, kCaller));
        QDBusPendingReply<> reply = method(deck);
        ASSERT_TRUE(waitUntil([&] { return reply.isFinished(); }));
        EXPECT_FALSE(reply.isError()) << reply.error().message().toStdString();
    }

    const QString kCaller = QStringLiteral("tray");
    DeckService m_service{m_session};
    std::unique_ptr<BusName> m_name;
};

TEST_F(WindowOnTheBus, ActivateBringsTheWindowForwardAndCloseClosesIt) {
    m_window->showMinimized();
    call([](DeckProxy& deck) { return deck.Activate(); });
    EXPECT_FALSE(m_window->isMinimized());
    EXPECT_TRUE(m_window->isVisible());
    call([](DeckProxy& deck) { return deck.Close(); });
    EXPECT_FALSE(m_window->isVisible());
}

// The agent reads whether the window is in front from the program's API.
TEST_F(WindowOnTheBus, ActiveSaysWhetherAWindowOfTheProgramIsInFront) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kDeckService), QString::fromLatin1(bus::kDeckPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(bus::kDeckInterface) << QStringLiteral("Active");
    for (const bool active : {true, false, true}) {
        m_service.setActive(active);
        QDBusPendingReply<QDBusVariant> reply =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, kCaller).asyncCall(get);
        ASSERT_TRUE(waitUntil([&] { return reply.isFinished(); }));
        EXPECT_EQ(reply.value().variant().toBool(), active);
    }
}

TEST_F(WindowOnTheBus, CloseDuringARequestClosesTheWindowOnceTheAgentHasAnswered) {
    startAgent("slow");
    reportDevice(true);
    clickNow("apply");
    ASSERT_TRUE(m_session.busy());
    call([](DeckProxy& deck) { return deck.Close(); });
    EXPECT_TRUE(m_window->isVisible()) << "answered at once, done after the request";
    EXPECT_TRUE(m_session.busy());
    EXPECT_TRUE(waitUntil([this] { return !m_window->isVisible(); }));
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"});
}

} // namespace
} // namespace oblen
