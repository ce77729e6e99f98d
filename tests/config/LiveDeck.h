#pragma once

#include "tests/support/AgentSignalLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/WaitUntil.h"

#include <QPoint>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace oblen::test {

// Where a user clicks Apply, and where the skinned dialogs open, centred over the window.
inline constexpr QPoint kApply(695, 573);
inline constexpr QRect kDialog(161, 160, 478, 292);

// tunedeck as the user runs it, with the emulated mouse and the agent tunedeck starts, in a
// home and runtime folder of the test's own, and what the agent reports written down. The
// agent ends with the test.
class LiveDeck : public ::testing::Test {
  protected:
    LiveDeck();
    ~LiveDeck() override;

    // Runs the event loop until done says so, at most timeout. The programs as the user runs
    // them are slow on a loaded machine, and a look (a screenshot, a read of the emulator's
    // memory) takes time of its own.
    static bool waitUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return test::waitUntil(done, timeout);
    }

    // The emulated mouse, its memory and wire log in the home folder.
    void startMouse();
    // tunedeck, its output in m_deckLog.
    void startDeck();
    // The mouse, then tunedeck; done once the agent tunedeck started has read the mouse.
    void startMouseAndDeck();
    // Until the agent has reported line ("Connected true", "ProfileChangedOnMouse 3", ...)
    // to everyone on the bus, tunedeck among them.
    bool waitForReport(const std::string& line);

    // The folder the programs keep the profile files and the macros in.
    std::filesystem::path data() const { return m_home.data(); }

    TempDir m_dir;
    ProgramHome m_home{m_dir.path()};
    std::filesystem::path m_wire = m_home / "wire.log";
    std::filesystem::path m_deckLog = m_home / "deck.log";
    AgentSignalLog m_reports;
    std::unique_ptr<TunesimProcess> m_sim;
    std::unique_ptr<ChildProcess> m_deck;
};

} // namespace oblen::test
