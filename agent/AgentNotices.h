#pragma once

#include "device/DeviceRequest.h"
#include "device/MouseState.h"
#include "platform/DesktopNotices.h"
#include "settings/NoticeSettings.h"
#include "settings/SkinText.h"

#include <QString>
#include <filesystem>

namespace oblen {

class DeckWatch;

// What the agent tells the user on the desktop, in the skin's words: the changes made on the
// mouse, unless the user turned them off or the configuration window is in front (it shows
// them itself), and every write that did not reach the mouse when no window of ours says it.
class AgentNotices {
  public:
    AgentNotices(const std::filesystem::path& installFolder,
                 const std::filesystem::path& dataFolder, DesktopNotices& notices,
                 const DeckWatch& deck);

    // The mouse's own buttons changed these; state is the agent's after the change.
    void profileChanged(uint profile);
    void dpiStageChanged(const MouseState& state);
    void pollingRateChanged(uint rateHz);
    void lightingChanged(uint mode);
    // A rule for the application in front switched the profile.
    void profileSwitchedFor(uint profile, const QString& application);
    // caller: the bus name of the program that asked, empty for the agent's own requests;
    // unreadable: the file that could not be read, for FilesUnreadable.
    void requestFailed(RequestOutcome outcome, const QString& caller, const QString& unreadable);
    // A write that broke off before was taken up again at the mouse's return.
    void unfinishedWriteFinished(RequestOutcome outcome);

  private:
    QString text(int key) const;
    QString reason(RequestOutcome outcome, const QString& unreadable) const;
    void showChange(const QString& summary, const QString& body);
    void show(DesktopNotice::Kind kind, const QString& summary, const QString& body);

    SkinText m_texts;
    NoticeSettings m_settings;
    DesktopNotices& m_notices;
    const DeckWatch& m_deck;
};

// "Stage 2 · 1600 DPI" in the skin's words, or "1600 × 800" where the axes differ.
QString dpiStageText(const SkinText& texts, const MouseState& state);

} // namespace oblen
