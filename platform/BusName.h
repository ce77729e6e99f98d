#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>

namespace oblen {

// A well-known name owned on the session bus for as long as the object lives.
class BusName {
  public:
    // Nothing when there is no session bus, or the name has an owner already (another
    // instance runs); the name is never queued for.
    static std::unique_ptr<BusName> claim(const QString& name);
    ~BusName();

    BusName(const BusName&) = delete;
    BusName& operator=(const BusName&) = delete;

  private:
    explicit BusName(QString name) : m_name(std::move(name)) {}

    QString m_name;
};

// Whether a program owns the name now.
bool hasOwner(const QString& name);

} // namespace oblen
