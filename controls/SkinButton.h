#pragma once

#include "controls/FocusMark.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace oblen {

// The skinned push button and check box: a picture per state, an optional caption over it.
// A check box is a checkable button (setToggleMode); isDown() is the pressed state. Space
// presses any button, Enter a push button; arrows move the focus on to the next button.
class SkinButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Face { Normal, Hover, Pressed, Disabled };
    struct State {
        bool indicatorMode = false;
        bool indicatorLit = false;
        bool toggleMode = false;
        bool checked = false;
        bool checkedDisabledUsesPressed = false;
        bool pressed = false;
        bool hover = false;
        bool disabled = false;
    };
    struct Look {
        Face face;
        enum class Colour { Text, Hover, Pressed } colour;
        bool operator==(const Look&) const = default;
    };
    // Which picture and caption colour a state shows, first matching rule first.
    static Look lookOf(const State& state);

    explicit SkinButton(QWidget* parent = nullptr);

    // The pictures are the owner's; several buttons may share them.
    void setImages(const QImage* normal, const QImage* hover, const QImage* pressed,
                   const QImage* disabled);
    // The caption is also the button's text() and the name a screen reader speaks; text()
    // holds it with each '&' doubled, so that no caption makes a keyboard shortcut.
    void setCaption(const QString& caption, int offsetX = 0, int orientation = 0);
    const QString& caption() const { return m_caption; }
    // A check box stores its check state; a push button takes a lasting pressed look.
    void setChecked(bool checked);
    bool isChecked() const;
    void setToggleMode(bool on);
    void setIndicator(bool mode, bool lit);
    void setShowCaption(bool on);
    void setSquare(bool on);
    void setBackColor(QColor colour);
    void setTextColors(QColor normal, QColor hover, QColor pressed);
    // Caption font: Arial of the given pixel height; weights from 700 up are bold.
    void setFont(int height, int weight);
    using QWidget::setFont;
    void setCaptionRect(const QRect& rect);
    void setCheckedDisabledUsesPressed(bool on);
    bool hovered() const { return m_hover; }
    // Shows the look of a button under the pointer, or drops it; a menu marks its current
    // entry with it.
    void setHover(bool on);
    // What a screen reader calls the button: by default a check box when it toggles, else a
    // push button; a menu makes its entries menu items.
    void setAccessibleRole(QAccessible::Role role);
    QAccessible::Role accessibleRole() const;

  signals:
    // The pointer moved over the button (the skinned menus follow it).
    void pointerMoved(SkinButton* button);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void resumeDrawing();
    const QImage* image(Face face) const;
    QColor colour(Look::Colour colour) const;
    enum class Ink { Full, Greyed };
    void paintCaption(QPainter& painter, Look::Colour colour, Ink ink);

    const QImage* m_images[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_indicatorMode = false;
    bool m_indicatorLit = false;
    bool m_pressedLook = false; // "checked" of a push button
    bool m_checkedDisabledUsesPressed = false;
    bool m_hover = false;
    QString m_caption;
    int m_captionOffsetX = 0;
    int m_orientation = 0;
    bool m_showCaption = false;
    bool m_square = false;
    QRect m_captionRect;
    QColor m_backColor = Qt::black;
    QColor m_textColor = Qt::white;
    QColor m_hoverTextColor = Qt::white;
    QColor m_pressedTextColor = Qt::white;
    QAccessible::Role m_role = QAccessible::NoRole;
    FocusMark m_focusMark;
    bool m_drawingHeld = false;
};

} // namespace oblen
