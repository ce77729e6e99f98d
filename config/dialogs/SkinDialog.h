#pragma once

#include "controls/WindowSkin.h"

#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <vector>

namespace oblen {

// A title and a prompt, the two texts the caller gives a dialog.
struct DialogTexts {
    QString title;
    QString prompt;
};

// The skinned modal dialogs of the configuration program: the dialog picture with the
// dialogs' outline, OK and Cancel at the bottom, centred over the window that opens them.
// Enter confirms, as OK does; Escape cancels. A press on the picture moves the window.
class SkinDialog : public QDialog {
    Q_OBJECT

  public:
    // What exec() gives.
    enum Result { Confirmed = 1, Cancelled = 2 };
    // A dialog's size and its outline picture (relative to the skin folder), which the dialog
    // picture is stretched to.
    struct Frame {
        QSize size;
        const char* outline;
    };
    static constexpr Frame kSmallFrame{QSize(478, 292), "background/cfgMainback2.bmp"};

    SkinDialog(const std::filesystem::path& installFolder, const QString& windowTitle,
               QWidget* parent, const Frame& frame = kSmallFrame);

    void reject() override;

  protected:
    WindowSkin& skin() { return m_skin; }
    // The title and prompt of the key and name dialogs, in their places; gives the prompt.
    SkinLabel* addTexts(const DialogTexts& texts);
    // OK and Cancel; made last, so that Tab reaches them after the dialog's own controls.
    void addOkCancel();
    // A picture painted over the background.
    void addDecal(const Decal& decal) { m_decals.push_back(decal); }
    // The colour of the dialog's picture at a point, for controls that fill their own
    // background.
    QColor backgroundAt(QPoint point) const;

    // OK and Enter; closes with Confirmed unless a dialog decides otherwise.
    virtual void confirm();

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    WindowSkin m_skin;
    QPixmap m_background;
    std::vector<Decal> m_decals;
};

} // namespace oblen
