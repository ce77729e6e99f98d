#include "tests/config/DeckPagesFixture.h"

#include "settings/ProfileFile.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace oblen::test {

DeckPages::DeckPages() {
    QObject::connect(&m_session, &DeckSession::problemOccurred,
                     [this](DeckProblem problem) { m_problems.push_back(problem); });
}

void DeckPages::open(const std::function<void(ProfileRecord&)>& change, int page) {
    std::filesystem::create_directories(m_data / "MacroDB");
    ProfileSet set;
    ResetAllProfiles(set);
    set.GroupID = 1;
    if (change) {
        change(set.profiles[1]);
    }
    ASSERT_TRUE(ProfileFile::writeAll(set, m_data));
    m_session.load();
    m_window =
        std::make_unique<MainWindow>(m_session, OBLEN_SKIN_ROOT, std::make_unique<FakePrompts>());
    m_window->show();
    showPage(page);
}

void DeckPages::startAgent(const std::string& answer) {
    // Qt passes the client's signals on only once the event loop has run: the agent's arrival
    // on the bus, and so its signals, would be missed before.
    QCoreApplication::processEvents();
    m_agent = std::make_unique<FakeAgent>(answer, m_data);
    ASSERT_TRUE(m_agent->ready());
}

void DeckPages::waitForAnswer() const {
    ASSERT_TRUE(waitUntil([this] { return !m_session.busy(); }));
}

void DeckPages::showPage(int page) {
    click(QStringLiteral("tab%1").arg(page));
}

void DeckPages::click(const QString& name) const {
    clickNow(name);
    waitForAnswer();
}

void DeckPages::clickNow(const QString& name) const {
    test::click(*m_window, name);
}

std::vector<int> DeckPages::checked(const QString& prefix, int count) const {
    std::vector<int> checked;
    for (int i = 0; i < count; ++i) {
        if (button(prefix + QString::number(i))->isChecked()) {
            checked.push_back(i);
        }
    }
    return checked;
}

QStringList DeckPages::tabOrderFrom(const QString& name) const {
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QWidget* start = m_window->findChild<QWidget*>(name);
    start->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || focused->objectName() == "profile1") {
            break;
        }
        reached << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
    }
    return reached;
}

ProfileSet DeckPages::filesNow() const {
    return loadedProfiles(m_data);
}

std::string DeckPages::fileBytes() const {
    return profileFileBytes(m_data);
}

} // namespace oblen::test
