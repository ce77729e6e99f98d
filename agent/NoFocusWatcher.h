#pragma once

#include "agent/FocusWatcher.h"

namespace oblen {

// A desktop that lets no program see which application has the focus (weston, or a Wayland
// compositor without the foreign-toplevel protocol), or one whose way failed: profiles stay
// as they are, and the agent says why.
class NoFocusWatcher : public FocusWatcher {
    Q_OBJECT

  public:
    explicit NoFocusWatcher(QString problem) : m_problem(std::move(problem)) {}

    QString name() const override { return QStringLiteral("none"); }
    QString problem() const override { return m_problem; }

  private:
    QString m_problem;
};

} // namespace oblen
