// Every caption and label of the configuration program's windows fits its rectangle in the
// shipped skin: no text is cut off or wraps beyond its place. Fonts resolve as on a user's
// desktop ("Arial" to Liberation Sans).
#include "config/MainWindow.h"
#include "config/MainWindowLayout.h"
#include "config/dialogs/WarningDialog.h"
#include "config/session/DeckSession.h"
#include "settings/SkinText.h"
#include "settings/ini/IniFile.h"
#include "tests/config/FakePrompts.h"
#include "tests/support/TempDir.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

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

// How much ink a label's text leaves: drawn in a copy of the label of the given size.
long inkOf(const SkinLabel& label, QSize size) {
    SkinLabel copy;
    copy.setFont(label.font());
    copy.setAlignment(label.alignment());
    copy.setText(label.text());
    copy.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    copy.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    long ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qAlpha(image.pixel(x, y));
        }
    }
    return ink;
}

// A label whose painted text loses ink to its rectangle (a digit wrapped onto a line that
// is not there, a word past the edge), as the pixels show it: what it paints in its place
// against what it paints with room to spare.
void expectPaintedWhole(const SkinLabel& label) {
    const long inPlace = inkOf(label, label.size());
    const long withRoom = inkOf(label, label.size() + QSize(400, 100));
    EXPECT_GE(inPlace * 100, withRoom * 99)
        << label.objectName().toStdString() << " '" << label.text().toStdString() << "' paints "
        << inPlace << " of " << withRoom << " ink in " << label.width() << "x" << label.height();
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

// Texts that change while the program runs fit for every value they can take: the current
// stage as the mouse or the files set it (DPI 0-5), every DPI number a stage's slider reaches
// (codes 1-92), and the connection notices.
TEST(CaptionFit, EveryValueOfTheTextsThatChange) {
    test::TempDir data;
    AgentClient client;
    DeckSession session(data.path(), client);
    session.load();
    MainWindow window(session, OBLEN_SKIN_ROOT, std::make_unique<test::FakePrompts>());
    auto* stage = window.findChild<SkinLabel*>(QStringLiteral("currentStage"));
    ASSERT_TRUE(stage);
    for (int dpi = 0; dpi <= 5; ++dpi) {
        session.editDisplayed([&](ProfileRecord& r) { r.DPI = dpi; });
        emit session.refreshRequested();
        ASSERT_TRUE(stage->text().endsWith(QString::number(dpi + 1)))
            << stage->text().toStdString();
        expectPaintedWhole(*stage);
    }
    for (int code = 1; code <= 92; ++code) {
        session.editDisplayed([&](ProfileRecord& r) {
            for (DpiStage& s : r.DPIStageValue) {
                s.ValueX = code;
            }
        });
        emit session.refreshRequested();
        for (int k = 0; k < 5; ++k) {
            auto* value = window.findChild<SkinLabel*>(QStringLiteral("stageValue%1").arg(k));
            ASSERT_TRUE(value);
            SCOPED_TRACE("code " + std::to_string(code));
            expectPaintedWhole(*value);
        }
    }
    for (const char* notice : {"connected", "notConnected"}) {
        auto* label = window.findChild<SkinLabel*>(QString::fromLatin1(notice));
        ASSERT_TRUE(label) << notice;
        expectPaintedWhole(*label);
    }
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

// The warning after an import that replaced values names them in its detail line; with the
// widest values a file can hold it still fits.
TEST(CaptionFit, TheValuesAnImportReplaced) {
    test::TempDir data;
    AgentClient client;
    DeckSession session(data.path(), client);
    session.load();
    auto prompts = std::make_unique<test::FakePrompts>();
    test::FakePrompts& asked = *prompts;
    MainWindow window(session, OBLEN_SKIN_ROOT, std::move(prompts));
    asked.file = data / "tampered.pfd";
    ASSERT_EQ(session.exportProfile(*asked.file), std::nullopt);
    IniFile tampered(*asked.file);
    for (const char* key :
         {"PollingRate", "OFASensitivity", "MouseSpeedX", "MouseSpeedY", "XYSensitivityEnabled"}) {
        ASSERT_TRUE(tampered.WriteInt("GROUP", key, std::numeric_limits<int32_t>::min()));
    }
    auto* import = window.findChild<SkinButton*>(QStringLiteral("import"));
    ASSERT_TRUE(import);
    import->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.warnings.empty(); }));
    const WarningText& warning = asked.warnings.back();
    EXPECT_TRUE(warning.detail.contains(QStringLiteral("PollingRate=-2147483648")))
        << warning.detail.toStdString();
    WarningDialog dialog(OBLEN_SKIN_ROOT, warning);
    expectAllFit(dialog);
    for (const SkinLabel* label : dialog.findChildren<SkinLabel*>()) {
        expectPaintedWhole(*label);
    }
}

} // namespace
} // namespace oblen
