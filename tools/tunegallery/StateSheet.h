#pragma once

#include "PictureSet.h"
#include "SkinText.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

namespace oblen {
class CBitmapBtn;
}

namespace oblen::gallery {

// Every skinned button of the suite side by side in each state it can show: normal, under
// the pointer, pressed, checked and disabled, each on the surface it sits on in the programs.
class StateSheet : public QWidget {
  public:
    explicit StateSheet(const std::filesystem::path& installFolder);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Row {
        QString name;
        QString pictures[4]; // normal, hover, pressed, disabled
        QSize size;
        QString caption;
        bool lightSurface = false;
        bool darkInk = false;
        bool square = false;
    };
    void addRow(const Row& row);
    CBitmapBtn* makeButton(const Row& row, int column, int top);

    PictureSet m_pictures;
    std::vector<std::pair<int, Row>> m_rows; // top edge and row
    int m_nextTop = 40;
};

} // namespace oblen::gallery
