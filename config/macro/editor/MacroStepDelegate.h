#pragma once

#include "controls/SkinListDelegate.h"

#include <QImage>
#include <filesystem>

namespace oblen {

class MacroStepModel;

// Paints a row of a MacroStepModel in the macro editor's step list: a key or mouse-button
// step's arrow (pressed or released) and name, a delay in its own column further right; and
// edits a delay in place, in a field over its column. Enter keeps the number typed, Escape the
// one before; the field stays open while the focus is elsewhere, until one of them, a click in
// the list, an arrow to another step or SkinListBox::commitEdit ends it.
class MacroStepDelegate : public SkinListDelegate {
  public:
    static constexpr QPoint kMarkAt{5, 5};
    static constexpr QSize kMarkSize{7, 9};
    static constexpr int kNameLeft = 86;
    static constexpr int kDelayLeft = 174;
    static constexpr int kDelayFieldLeft = 145;
    static constexpr int kDelayFieldWidth = 55;
    static constexpr int kDelayDigits = 5;

    // The arrows ("423.png", "424.png") come from the skin in installFolder.
    MacroStepDelegate(SkinListBox* list, const std::filesystem::path& installFolder);

    // The list shows the model's steps as the macro editor does: painted by a delegate of this
    // kind, a delay opened for editing by a double click, and how each key goes said in the
    // skin's words.
    static void showIn(SkinListBox& list, MacroStepModel& model,
                       const std::filesystem::path& installFolder);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintMark(QPainter* painter, const QRect& line, const QModelIndex& index) const;

    QImage m_pressMark;
    QImage m_releaseMark;
};

} // namespace oblen
