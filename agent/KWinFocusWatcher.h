#pragma once

#include "agent/FocusWatcher.h"

#include <filesystem>
#include <memory>

namespace oblen {

// The focus on KDE Plasma (Wayland and X11): KWin runs the suite's script, which calls the
// agent's FocusChanged each time a window is activated. The agent loads the script over
// KWin's D-Bus API at its start and unloads it again when it ends.
class KWinFocusWatcher : public FocusWatcher {
    Q_OBJECT

  public:
    // Loads and starts the script in the KWin of the session bus; nothing when KWin does not.
    static std::unique_ptr<KWinFocusWatcher> load(const std::filesystem::path& script);
    ~KWinFocusWatcher() override;

    QString name() const override { return QStringLiteral("kwin"); }
    bool reportedOverBus() const override { return true; }

  private:
    KWinFocusWatcher() = default;
};

} // namespace oblen
