#pragma once

#include "agent/FocusProfileSwitcher.h"
#include "agent/FocusWatcher.h"
#include "settings/Folders.h"

#include <QObject>
#include <memory>

namespace oblen {

class AgentService;

// Profiles that follow the application in front: the desktop's focus watcher, the rules and
// the switcher, joined to the agent's API (its FocusChanged, its focus properties and the
// signal of a switch made by a rule).
class FocusFollower : public QObject {
    Q_OBJECT

  public:
    FocusFollower(AgentService& service, const Folders& folders);
    ~FocusFollower() override;

  private:
    void onFocus(const QString& appId, const QString& instance);

    AgentService& m_service;
    FocusProfileSwitcher m_switcher;
    std::unique_ptr<FocusWatcher> m_watcher;
};

} // namespace oblen
