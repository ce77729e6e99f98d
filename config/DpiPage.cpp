#include "DpiPage.h"

#include "MainWindowLayout.h"

namespace oblen {

DpiPage::DpiPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent),
      m_currentStage(skin.label(this, MainWindowLayout::kCurrentStage, {}, Qt::black, 13)) {
    m_currentStage->setObjectName(QStringLiteral("currentStage"));
    connect(&session, &DeckSession::dpiStageReported, this, &DpiPage::showCurrentStage);
}

void DpiPage::refresh() {
    showCurrentStage();
}

void DpiPage::shown() {
    showCurrentStage();
}

void DpiPage::showCurrentStage() {
    m_currentStage->setText(
        QStringLiteral("Current Stage : %1").arg(session().displayed().DPI + 1));
}

} // namespace oblen
