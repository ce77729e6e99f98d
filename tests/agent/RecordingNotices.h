#pragma once

#include "platform/DesktopNotices.h"

#include <mutex>
#include <ostream>
#include <vector>

namespace oblen {

// For a test's failure message.
inline void PrintTo(const DesktopNotice& notice, std::ostream* out) {
    *out << (notice.kind == DesktopNotice::Kind::Write ? "write" : "change") << " \""
         << notice.summary << "\" / \"" << notice.body << "\"";
}

namespace test {

// The agent's notices, written down instead of shown.
class RecordingNotices final : public DesktopNotices {
  public:
    void show(const DesktopNotice& notice) override {
        std::lock_guard lock(m_mutex);
        m_shown.push_back(notice);
    }
    std::vector<DesktopNotice> shown() const {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

  private:
    mutable std::mutex m_mutex;
    std::vector<DesktopNotice> m_shown;
};

} // namespace test
} // namespace oblen
