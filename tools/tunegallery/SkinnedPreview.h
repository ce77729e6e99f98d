#pragma once

#include "controls/AccessibleNames.h"
#include "controls/PictureSet.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "settings/SkinText.h"

#include <QWidget>
#include <filesystem>
#include <vector>

namespace oblen::gallery {

// A rectangle as the layouts give it: left, top, right, bottom, right and bottom exclusive.
QRect edges(int left, int top, int right, int bottom);

// A frameless window drawn from a skin background and shaped by its outline bitmap, with
// helpers that place the skinned controls the way the programs' windows do.
class SkinnedPreview : public QWidget {
  public:
    // An empty size takes the background picture's size.
    SkinnedPreview(const std::filesystem::path& installFolder, const QString& background,
                   const QString& outline, QSize size = {});

    QString text(const char* section, int key) const;
    QString functionLabel(int code) const;
    PictureSet& pictures() { return m_pictures; }
    const AccessibleNames& names() const { return m_names; }

    // A button with the four pictures base-1, base-3, base-2 and base-1 (normal, hover,
    // pressed, disabled) and a caption centred in white.
    SkinButton* button(const QRect& rect, const QString& base, const QString& caption);
    SkinButton* button(const QRect& rect, const QString& normal, const QString& hover,
                       const QString& pressed, const QString& disabled, const QString& caption);
    // A check box: square, toggling, its caption to the right of the box over the surface
    // colour it sits on.
    SkinButton* checkBox(const QRect& rect, const QString& caption, int fontHeight, QColor ink,
                         QColor surface);
    SkinLabel* label(const QRect& rect, const QString& text, QColor ink, int height,
                     int weight = 700);
    // A picture-only button: the four pictures and the name a screen reader speaks.
    SkinButton* pictureButton(const QRect& rect, const QString& normal, const QString& hover,
                              const QString& pressed, const QString& disabled, const QString& name);
    // A picture painted over the background, as the pages paint theirs.
    void addDecal(const QString& picture, const QRect& rect);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Further drawing of a window over its background (frames, lines).
    virtual void paintOver(QPainter&) {}

  private:
    PictureSet m_pictures;
    SkinText m_texts;
    AccessibleNames m_names;
    const QImage* m_background;
    std::vector<std::pair<const QImage*, QRect>> m_decals;
};

} // namespace oblen::gallery
