#pragma once

#include "tools/tunegallery/SkinnedPreview.h"

namespace oblen::gallery {

// The small skinned dialogs of the configuration program, with sample contents.
class DialogPreview : public SkinnedPreview {
  public:
    enum class Kind { Warning, KeyCapture, FireKey, NameEntry };

    DialogPreview(const std::filesystem::path& installFolder, Kind kind);

  private:
    void addOkCancel();
    void addWarning();
    void addKeyCapture();
    void addFireKey();
    void addNameEntry();
};

} // namespace oblen::gallery
