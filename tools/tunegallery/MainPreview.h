#pragma once

#include "tools/tunegallery/SkinnedPreview.h"

namespace oblen::gallery {

// The configuration program's main window on the skin, showing one of its four pages with
// the factory profile's values.
class MainPreview : public SkinnedPreview {
  public:
    MainPreview(const std::filesystem::path& installFolder, int page);

  private:
    void addTitleBar();
    void addTabs(int page);
    void addProfiles();
    void addCommands();
    void addButtonPage();
    void addDpiPage();
    void addLightingPage();
    void addAboutPage();
};

} // namespace oblen::gallery
