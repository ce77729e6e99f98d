#pragma once

#include "platform/AgentProxy.h"
#include "tools/tunectl/CommandLine.h"

#include <QObject>
#include <QVariantMap>

namespace oblen::tunectl {

// "tunectl watch [--json]": one line for each change the agent reports, as it comes.
class MouseWatch : public QObject {
    Q_OBJECT

  public:
    enum class Format { Text, Json };

    MouseWatch(CommandLine& command, Format format);

    // Subscribes to the agent's signals; false (and a line on standard error) when the agent
    // does not run.
    bool start();

  private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

  private:
    // One line: the event's name, and its value under the given key when it has one.
    void print(const char* event, const char* key = nullptr, uint value = 0);

    CommandLine& m_command;
    Format m_format;
    AgentProxy m_agent;
};

int runWatch(CommandLine& command);

} // namespace oblen::tunectl
