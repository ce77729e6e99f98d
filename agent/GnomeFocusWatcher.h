#pragma once

#include "agent/FocusWatcher.h"

#include <QVariantMap>

namespace oblen {

// The focus on GNOME Shell (Wayland and X11): the suite's Shell extension calls the agent's
// FocusChanged each time the focus window changes. GNOME 45 changed the extensions' API, so
// the suite ships one extension for the shells before 45 and one for 45 and later; the agent
// looks at the one for the running shell and tells, once, when it is not enabled and how to
// enable it.
class GnomeFocusWatcher : public FocusWatcher {
    Q_OBJECT

  public:
    static constexpr char kExtension[] = "oblen-kx7-focus@oblen.org";
    static constexpr char kLegacyExtension[] = "oblen-kx7-focus-legacy@oblen.org";

    GnomeFocusWatcher();

    QString name() const override { return QStringLiteral("gnome"); }
    bool reportedOverBus() const override { return true; }
    QString problem() const override { return m_problem; }

  private slots:
    void onExtensionStateChanged(const QString& uuid, const QVariantMap& info);

  private:
    void follow(const QVariantMap& info);

    QString m_uuid;
    QString m_problem;
    bool m_told = false;
};

} // namespace oblen
