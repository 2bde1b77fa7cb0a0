#pragma once

// The main window's mounted view and the workspace's detail area hold one widget at a time in
// one container, never two widgets in one cell. The widget shown is swapped out through
// dispose_later (ui/common/view_lifetime.h), so the old widget's own handler may swap it.

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace ombrivo {

// A container that shows at most one widget and lets it fill the container.
class SingleSlot : public QWidget {
    Q_OBJECT

  public:
    explicit SingleSlot(QWidget* parent = nullptr);

    // Shows next in place of the widget shown now, which is disposed of later (so the old
    // widget's own handler may call this); nullptr empties the slot. Takes ownership of next.
    void replace(QWidget* next);
    // The widget shown, nullptr when the slot is empty.
    QWidget* current() const { return current_; }

  private:
    QVBoxLayout* layout_;
    QPointer<QWidget> current_;
};

}  // namespace ombrivo
