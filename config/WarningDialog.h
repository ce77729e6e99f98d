#pragma once

#include "WindowSkin.h"

#include <QDialog>
#include <QPixmap>

namespace oblen {

// The three texts of a warning: a title, a message and a detail line (may be empty).
struct WarningText {
    QString title;
    QString message;
    QString detail;
};

// The skinned message box: a warning picture, the three texts, OK and Cancel.
class WarningDialog : public QDialog {
    Q_OBJECT

  public:
    // What exec() gives: OK or Enter, Cancel or Escape.
    enum Result { Confirmed = 1, Cancelled = 2 };

    WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                  QWidget* parent = nullptr);

    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    WindowSkin m_skin;
    QPixmap m_background;
};

} // namespace oblen
