#include "config/pages/DeckPage.h"

#include <QPainter>

namespace oblen {

DeckPage::DeckPage(DeckSession& session, WindowSkin& skin, QWidget* parent,
                   std::optional<Decal> decal)
    : QWidget(parent), m_session(session), m_skin(skin), m_decal(decal) {}

void DeckPage::paintEvent(QPaintEvent*) {
    if (m_decal) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_skin.paint(painter, *m_decal);
    }
}

} // namespace oblen

#include "moc_DeckPage.cpp"
