// Every caption and label of the configuration program's windows fits its rectangle in the
// shipped skin: no text is cut off or wraps beyond its place. Fonts resolve as on a user's
// desktop ("Arial" to Liberation Sans).
#include "DeckSession.h"
#include "FakePrompts.h"
#include "MainWindow.h"
#include "MainWindowLayout.h"
#include "SkinText.h"
#include "TempDir.h"
#include "WarningDialog.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace oblen {
namespace {

// Why a control's text does not fit, or nothing.
std::optional<std::string> misfit(const QWidget& control) {
    if (const auto* button = qobject_cast<const SkinButton*>(&control)) {
        const int width = QFontMetrics(button->font()).horizontalAdvance(button->caption());
        if (width > button->width()) {
            return "caption '" + button->caption().toStdString() + "' is " + std::to_string(width) +
                   " px wide in " + std::to_string(button->width());
        }
        return std::nullopt;
    }
    if (const auto* label = qobject_cast<const SkinLabel*>(&control)) {
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, label->width(), 10000),
                              static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                              label->text());
        if (needed.width() > label->width() || needed.height() > label->height()) {
            return "label '" + label->text().toStdString() + "' needs " +
                   std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + " in " +
                   std::to_string(label->width()) + "x" + std::to_string(label->height());
        }
    }
    return std::nullopt;
}

void expectAllFit(const QWidget& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto problem = misfit(*control)) {
            ADD_FAILURE() << control->objectName().toStdString() << ": " << *problem;
        }
    }
}

TEST(CaptionFit, EveryCaptionOfTheMainWindowAndItsPages) {
    test::TempDir data;
    AgentClient client;
    DeckSession session(data.path(), client);
    session.load();
    session.onDpiStageChangedOnMouse(4); // the widest stage label
    session.editDisplayed([](ProfileRecord& r) {
        for (DpiStage& stage : r.DPIStageValue) {
            stage.ValueX = 92; // the widest DPI number, "12400"
        }
    });
    MainWindow window(session, OBLEN_SKIN_ROOT, std::make_unique<test::FakePrompts>());
    const auto captions = window.findChildren<SkinButton*>();
    ASSERT_GE(captions.size(), 7u + 4u + 5u);
    expectAllFit(window);
}

TEST(CaptionFit, EveryWarningTheProgramShows) {
    namespace layout = MainWindowLayout;
    std::vector<layout::WarningKeys> warnings = {
        layout::kResetProfileWarning,
        layout::kResetAllWarning,
        // The left-click rule of the button page and the macro editor's notices.
        {"WARNING", 1, 2, 0},
        {"WARNING", 1, 12, 0},
        {"WARNING", 9, 10, 0},
        {"WARNING", 1, 13, 0}};
    for (const DeckProblem problem :
         {DeckProblem::ImportUnreadable, DeckProblem::ImportNotAProfile, DeckProblem::ExportFailed,
          DeckProblem::FilesNotWritten, DeckProblem::MouseNotWritten, DeckProblem::AgentNoAnswer}) {
        warnings.push_back(layout::problemWarning(problem));
    }
    const SkinText texts(OBLEN_SKIN_ROOT);
    for (const auto& keys : warnings) {
        const auto text = [&](int key) {
            return key == 0 ? QString() : QString::fromStdString(texts.text(keys.section, key));
        };
        SCOPED_TRACE(std::string(keys.section) + "/" + std::to_string(keys.title));
        const WarningText warning{text(keys.title), text(keys.message), text(keys.detail)};
        EXPECT_FALSE(warning.title.isEmpty() || warning.message.isEmpty())
            << "the skin has the texts";
        WarningDialog dialog(OBLEN_SKIN_ROOT, warning);
        expectAllFit(dialog);
    }
}

} // namespace
} // namespace oblen
