#pragma once

#include "tools/tunegallery/SkinnedPreview.h"

namespace oblen {
class SkinListBox;
}

namespace oblen::gallery {

// The macro editor on the skin, with a small recorded macro in its lists.
class MacroEditorPreview : public SkinnedPreview {
  public:
    explicit MacroEditorPreview(const std::filesystem::path& installFolder);

  protected:
    void paintOver(QPainter& painter) override;
    void showEvent(QShowEvent* event) override;

  private:
    void addLists(const std::filesystem::path& installFolder);
    void addSettings();
    void addButtons();

    SkinListBox* m_steps = nullptr;
};

} // namespace oblen::gallery
