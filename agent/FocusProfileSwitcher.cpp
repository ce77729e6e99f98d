#include "agent/FocusProfileSwitcher.h"

#include "agent/AgentLog.h"
#include "settings/AppProfileRules.h"
#include "settings/Log.h"

#include <utility>

namespace oblen {
namespace {

// The configuration program's windows: its Wayland app id, and its X11 WM_CLASS.
bool isConfigurationProgram(const QString& appId, const QString& instance) {
    for (const QString& name : {appId, instance}) {
        if (name.compare(QLatin1String("org.oblen.kx7.Tunedeck"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("tunedeck"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The agent's progress window, which takes the focus for the time of a write.
bool isAgentWindow(const QString& appId, const QString& instance) {
    for (const QString& name : {appId, instance}) {
        if (name.compare(QLatin1String("org.oblen.kx7.Tunelink"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("tunelink"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

FocusProfileSwitcher::FocusProfileSwitcher(const std::filesystem::path& dataFolder, Mouse mouse)
    : m_rules(AppProfileRules::pathIn(dataFolder)), m_mouse(std::move(mouse)) {
    m_settle.setSingleShot(true);
    m_settle.setTimerType(Qt::PreciseTimer);
    m_settle.setInterval(kSettle);
    connect(&m_settle, &QTimer::timeout, this, &FocusProfileSwitcher::onSettled);
}

void FocusProfileSwitcher::focusChanged(const QString& appId, const QString& instance) {
    // The progress window comes and goes with a write the user asked for: the focus it takes
    // and hands back to the same application is no change of application.
    if (isAgentWindow(appId, instance)) {
        m_behindProgress = true;
        return;
    }
    if (std::exchange(m_behindProgress, false) && appId == m_appId && instance == m_instance) {
        return;
    }
    m_appId = appId;
    m_instance = instance;
    m_settle.start();
}

void FocusProfileSwitcher::mouseChanged() {
    switchWhenFree();
}

void FocusProfileSwitcher::onSettled() {
    m_wanted.reset();
    if (isConfigurationProgram(m_appId, m_instance)) {
        return;
    }
    // The file is read again only when it changed; each unusable value is told once.
    std::vector<std::string> problems;
    const auto rules = AppProfileRules::read(m_rules.document(), &problems);
    for (auto& problem : problems) {
        if (m_toldProblems.insert(problem).second) {
            qCWarning(lcAgent, "%s", problem.c_str());
        }
    }
    if (!rules.enabled()) {
        return;
    }
    if (const auto profile = rules.profileFor(m_appId.toStdString(), m_instance.toStdString())) {
        m_wanted = Wanted{m_appId, *profile};
        switchWhenFree();
    }
}

void FocusProfileSwitcher::switchWhenFree() {
    if (!m_wanted || m_switching || m_mouse.busy()) {
        return;
    }
    // Without a mouse the switch waits for one.
    const auto active = m_mouse.activeProfile();
    if (!active) {
        return;
    }
    if (*active == m_wanted->profile) {
        m_wanted.reset();
        return;
    }
    m_switching = true;
    const Wanted wanted = *m_wanted;
    m_mouse.activate(wanted.profile, [this, wanted](bool done) {
        m_switching = false;
        if (m_wanted == wanted) {
            // Done, or failed (unplugged): either way not tried again for this focus.
            m_wanted.reset();
        }
        if (done) {
            emit switched(wanted.appId, wanted.profile);
        }
        switchWhenFree();
    });
}

} // namespace oblen

#include "moc_FocusProfileSwitcher.cpp"
