#pragma once

#include "config/MainWindow.h"
#include "config/session/DeckSession.h"
#include "controls/SkinSlider.h"
#include "tests/config/FakePrompts.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/NamedControls.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

// Texts as gtest shows them in a failure.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace oblen::test {

// The main window offscreen on profiles a test makes, with the session behind it and, when a
// test starts one, a fake agent on the test's own bus.
class DeckPages : public ::testing::Test {
  protected:
    DeckPages();
    // Writes the factory profiles with the test's change as the five files, loads the session
    // from them and opens the window on the given page. The second profile is displayed.
    void open(const std::function<void(ProfileRecord&)>& change = {}, int page = 1);
    // A fake agent answering as answer says, keeping the files as they were at each call.
    void startAgent(const std::string& answer);
    // Waits until the agent has answered the request under way (and the window takes input).
    void waitForAnswer() const;
    void showPage(int page);

    template <typename Control> Control* control(const QString& name) const {
        return test::control<Control>(*m_window, name);
    }
    SkinButton* button(const QString& name) const { return control<SkinButton>(name); }
    SkinSlider* slider(const QString& name) const { return control<SkinSlider>(name); }
    // A click, and the agent's answer to what it asked, if anything.
    void click(const QString& name) const;
    // A click without waiting for anything.
    void clickNow(const QString& name) const;
    // Which of the buttons prefix0 ... prefix<count - 1> are checked.
    std::vector<int> checked(const QString& prefix, int count) const;
    // Shown in the window as it is now (the window itself is shown).
    bool shown(const QWidget* widget) const { return widget->isVisibleTo(m_window.get()); }
    // The names a screen reader speaks, in the order Tab reaches the controls from the named
    // one up to (not including) the first profile button.
    QStringList tabOrderFrom(const QString& name) const;

    const ProfileRecord& displayed() const { return m_session.displayed(); }
    ProfileSet filesNow() const;
    std::string fileBytes() const;

    TempDir m_dir;
    std::filesystem::path m_data = m_dir / "data";
    AgentClient m_client;
    DeckSession m_session{m_data, m_client};
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<FakeAgent> m_agent;
    std::vector<DeckProblem> m_problems;
};

} // namespace oblen::test
