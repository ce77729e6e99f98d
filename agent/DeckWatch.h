#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace oblen {

// What the agent knows of the configuration program without asking it each time: which
// connection of the bus it is, and whether its window is the active one (Deck1's Active
// property, followed through its change signal). A notice waits for none of it.
class DeckWatch : public QObject {
    Q_OBJECT

  public:
    explicit DeckWatch(QObject* parent = nullptr);

    // The program's unique bus name; empty while it does not run.
    const QString& owner() const { return m_owner; }
    // Whether its window is in front, where it shows the mouse's changes itself.
    bool inFront() const { return m_inFront; }

  private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

  private:
    void onOwnerChanged(const QString& owner);
    void readActive();

    QDBusServiceWatcher m_watcher;
    QString m_owner;
    bool m_inFront = false;
    // Counts the change signals, so that an answer to a read they overtook is not taken.
    quint64 m_changes = 0;
};

} // namespace oblen
