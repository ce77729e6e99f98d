#include "agent/AgentNotices.h"

#include "agent/DeckWatch.h"

namespace oblen {
namespace {

constexpr char kSection[] = "NOTICES";
// Keys of the skin's [NOTICES] section.
enum Key {
    kProfile = 1,
    kDpiStage = 2,
    kPollingRate = 3,
    kLighting = 4,
    kChangedOnMouse = 5,
    kSwitchedFor = 6,
    kNotUpdated = 7,
    kNoMouse = 8,
    kNotWritten = 9,
    kUpdated = 10,
    kUnfinishedFinished = 11,
};
// [General]: the names of the lighting modes, from mode 0 on.
constexpr int kFirstLightingModeKey = 80;
constexpr uint kLightingModes = 8;

QString skinText(const SkinText& texts, const char* section, int key) {
    return QString::fromStdString(texts.text(section, key));
}

} // namespace

QString dpiStageText(const SkinText& texts, const MouseState& state) {
    const QString dpi = state.dpiY == state.dpiX || state.dpiY == 0
                            ? QString::number(state.dpiX)
                            : QStringLiteral("%1 × %2").arg(state.dpiX).arg(state.dpiY);
    return skinText(texts, kSection, kDpiStage).arg(state.dpiStage + 1).arg(dpi);
}

AgentNotices::AgentNotices(const std::filesystem::path& installFolder,
                           const std::filesystem::path& dataFolder, DesktopNotices& notices,
                           const DeckWatch& deck)
    : m_texts(installFolder), m_settings(dataFolder), m_notices(notices), m_deck(deck) {}

QString AgentNotices::text(int key) const {
    return skinText(m_texts, kSection, key);
}

void AgentNotices::profileChanged(uint profile) {
    showChange(text(kProfile).arg(profile), text(kChangedOnMouse));
}

void AgentNotices::dpiStageChanged(const MouseState& state) {
    showChange(dpiStageText(m_texts, state), text(kChangedOnMouse));
}

void AgentNotices::pollingRateChanged(uint rateHz) {
    // A rate the mouse has no name for says nothing to the user.
    if (rateHz != 0) {
        showChange(text(kPollingRate).arg(rateHz), text(kChangedOnMouse));
    }
}

void AgentNotices::lightingChanged(uint mode) {
    if (mode < kLightingModes) {
        const QString name =
            skinText(m_texts, "General", kFirstLightingModeKey + static_cast<int>(mode));
        showChange(text(kLighting).arg(name), text(kChangedOnMouse));
    }
}

void AgentNotices::profileSwitchedFor(uint profile, const QString& application) {
    showChange(text(kProfile).arg(profile), text(kSwitchedFor).arg(application));
}

void AgentNotices::requestFailed(RequestOutcome outcome, const QString& caller,
                                 const QString& unreadable) {
    // The configuration window tells of its own requests in a warning of its own.
    if (!caller.isEmpty() && caller == m_deck.owner()) {
        return;
    }
    show(DesktopNotice::Kind::Write, text(kNotUpdated), reason(outcome, unreadable));
}

QString AgentNotices::reason(RequestOutcome outcome, const QString& unreadable) const {
    switch (outcome) {
    case RequestOutcome::NoMouse:
        return text(kNoMouse);
    case RequestOutcome::FilesUnreadable:
        return unreadable; // the file's name and why, as the log and tunectl say it
    default:
        return text(kNotWritten);
    }
}

void AgentNotices::unfinishedWriteFinished(RequestOutcome outcome) {
    if (outcome == RequestOutcome::Done) {
        show(DesktopNotice::Kind::Write, text(kUpdated), text(kUnfinishedFinished));
    } else {
        show(DesktopNotice::Kind::Write, text(kNotUpdated), text(kNotWritten));
    }
}

void AgentNotices::showChange(const QString& summary, const QString& body) {
    if (m_deck.inFront() || !m_settings.mouseChanges()) {
        return;
    }
    show(DesktopNotice::Kind::MouseChange, summary, body);
}

void AgentNotices::show(DesktopNotice::Kind kind, const QString& summary, const QString& body) {
    m_notices.show({kind, summary.toStdString(), body.toStdString()});
}

} // namespace oblen
