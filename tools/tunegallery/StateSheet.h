#pragma once

#include "controls/PictureSet.h"
#include "settings/SkinText.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

namespace oblen {
class SkinButton;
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
    // Where a button sits in the programs decides the surface and the caption's ink.
    enum class Surface { Dark, Light };
    enum class Ink { White, Black };
    enum class Shape { Plate, CheckBox };
    struct Row {
        QString name;
        std::array<QString, 4> pictures; // normal, hover, pressed, disabled
        QSize size;
        QString caption;
        Surface surface = Surface::Dark;
        Ink ink = Ink::White;
        Shape shape = Shape::Plate;
    };
    void addRow(const Row& row);
    SkinButton* makeButton(const Row& row, int column, int top);

    PictureSet m_pictures;
    std::vector<std::pair<int, Row>> m_rows; // top edge and row
    int m_nextTop = 40;
};

} // namespace oblen::gallery
