#pragma once

#include <QColor>
#include <QWidget>

namespace oblen {

// A label drawn straight onto its parent's picture (no background of its own unless given
// one). A new text leaves no trace of the old: the parent repaints under it.
class SkinLabel : public QWidget {
    Q_OBJECT

  public:
    explicit SkinLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setTextColor(QColor colour);
    // An invalid colour (the default) keeps the label transparent.
    void setBackColor(QColor colour);
    void setFont(int height, int weight, bool italic = false);
    void setAlignment(Qt::Alignment alignment);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_text;
    QColor m_textColor = Qt::white;
    QColor m_backColor;
    int m_fontHeight = 15;
    int m_fontWeight = 700;
    bool m_italic = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};

} // namespace oblen
