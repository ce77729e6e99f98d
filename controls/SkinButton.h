#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

namespace oblen {

// The skinned push button and check box: a picture per state, an optional caption over it.
class SkinButton : public QWidget {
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
    void setImages(const QImage* normal, const QImage* hover, const QImage* pressed, const QImage* disabled);
    void setCaption(const QString& caption, int offsetX = 0, int orientation = 0);
    void setChecked(bool checked);
    bool isChecked() const { return m_state.checked; }
    void setToggleMode(bool on) { m_state.toggleMode = on; }
    void setIndicator(bool mode, bool lit);
    void setShowCaption(bool on) { m_showCaption = on; }
    void setSquare(bool on) { m_square = on; }
    void setBackColor(QColor colour) { m_backColor = colour; }
    void setTextColors(QColor normal, QColor hover, QColor pressed);
    void setFont(int height, int weight);
    void setCaptionRect(const QRect& rect) { m_captionRect = rect; }
    void setCheckedDisabledUsesPressed(bool on) { m_state.checkedDisabledUsesPressed = on; }
    bool hovered() const { return m_state.hover; }

  signals:
    void clicked();
    // The pointer moved over the button (the skinned menus follow it).
    void pointerMoved(SkinButton* button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    const QImage* image(Face face) const;
    QColor colour(Look::Colour colour) const;

    const QImage* m_images[4] = {nullptr, nullptr, nullptr, nullptr};
    State m_state;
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
    int m_fontHeight = 15;
    int m_fontWeight = 400;
};

} // namespace oblen
