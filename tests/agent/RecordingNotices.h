#pragma once

#include "DesktopNotices.h"

#include <mutex>
#include <vector>

namespace oblen::test {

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

} // namespace oblen::test
