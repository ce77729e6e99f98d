#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

namespace oblen::test {

// The log lines written while it lives, as Qt's handler would print them, of the categories
// whose name starts with the prefix given; the handler it replaces is given back at its end.
// Qt's handler is a plain function, so one lives at a time.
class CapturedLog {
  public:
    explicit CapturedLog(std::string categoryPrefix = {}) {
        state().prefix = std::move(categoryPrefix);
        state().lines.clear();
        m_previous = qInstallMessageHandler(&CapturedLog::capture);
    }
    ~CapturedLog() { qInstallMessageHandler(m_previous); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return state().lines; }
    void clear() { state().lines.clear(); }

  private:
    struct State {
        std::string prefix;
        std::vector<std::string> lines;
    };
    static State& state() {
        static State captured;
        return captured;
    }
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (std::string_view(context.category ? context.category : "")
                .starts_with(state().prefix)) {
            state().lines.push_back(qFormatLogMessage(type, context, text).toStdString());
        }
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace oblen::test
