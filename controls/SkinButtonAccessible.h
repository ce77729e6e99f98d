#pragma once

#include <QAccessibleWidget>

namespace oblen {

class SkinButton;

// A skinned button as a screen reader sees it: its role (push button, check box or menu
// item), its caption or given name, checked and pressed states, and the press or toggle action.
class SkinButtonAccessible : public QAccessibleWidget {
  public:
    explicit SkinButtonAccessible(SkinButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    SkinButton* button() const;
};

} // namespace oblen
