// Every layer's lines reach Qt's message handler under the layer's category, a warning or an
// error led by its level; debug texts only when OBLEN_DEBUG=1. ctest runs this binary with it
// and without it.
#include "agent/AgentLog.h"
#include "config/session/DeckLog.h"
#include "keytap/KeytapLog.h"
#include "platform/BusLog.h"
#include "platform/QtLogSink.h"
#include "settings/Log.h"
#include "tests/support/CapturedLog.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace oblen {
namespace {

bool debugAskedFor() {
    const char* value = std::getenv("OBLEN_DEBUG");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// What a debug, a warning and an error line of `category` print as.
std::vector<std::string> expectedLines(const std::string& category) {
    std::vector<std::string> lines;
    if (debugAskedFor()) {
        lines.push_back(category + ": read 100%");
    }
    lines.push_back("warning: " + category + ": cannot open /tmp/%s");
    lines.push_back("error: " + category + ": no monitor");
    return lines;
}

class LogRouting : public ::testing::Test {
  protected:
    void SetUp() override { installQtLogSink(); }
    void TearDown() override { setLogSink(nullptr); }

    // Every line the handler is given, as it prints them.
    test::CapturedLog m_log;
};

TEST_F(LogRouting, PlainLayersGoUnderTheirOwnCategory) {
    const struct {
        LogLayer layer;
        const char* category;
    } cases[] = {{LogLayer::Settings, "oblen.settings"},
                 {LogLayer::Device, "oblen.device"},
                 {LogLayer::Platform, "oblen.platform"},
                 {LogLayer::Sim, "oblen.sim"}};
    for (const auto& c : cases) {
        m_log.clear();
        logDebug(c.layer, "read 100%");
        logWarning(c.layer, "cannot open /tmp/%s");
        logError(c.layer, "no monitor");
        EXPECT_EQ(m_log.lines(), expectedLines(c.category));
    }
}

TEST_F(LogRouting, QtLayersCategoriesFollowTheSameSwitch) {
    const struct {
        const QLoggingCategory& (*category)();
        const char* name;
    } cases[] = {{lcAgent, "oblen.agent"},
                 {lcBus, "oblen.bus"},
                 {lcDeck, "oblen.deck"},
                 {lcKeytap, "oblen.keytap"}};
    for (const auto& c : cases) {
        m_log.clear();
        qCDebug(c.category, "%s", "read 100%");
        qCWarning(c.category, "%s", "cannot open /tmp/%s");
        qCCritical(c.category, "%s", "no monitor");
        EXPECT_EQ(m_log.lines(), expectedLines(c.name));
    }
}

// A program without Qt (tunesim) writes its lines to standard error as it always has.
TEST(PlainLog, WithoutASinkLinesGoToStandardError) {
    ::testing::internal::CaptureStderr();
    logDebug(LogLayer::Device, "read 100%");
    logWarning(LogLayer::Sim, "cannot open /tmp/%s");
    logError(LogLayer::Settings, "no monitor");
    const std::string debugLine = debugAskedFor() ? "debug: read 100%\n" : "";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              debugLine + "warning: cannot open /tmp/%s\nerror: no monitor\n");
}

} // namespace
} // namespace oblen
