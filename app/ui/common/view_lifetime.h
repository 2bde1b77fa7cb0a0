#pragma once

// Removing a widget from inside one of its own handlers.
//
// Deleting a widget while one of its signals runs (the close button of a view, the language menu
// that rebuilds its view, a card clearing its list) crashes when control returns into it. Such a
// widget is taken out of its layout and hidden at once, so the screen changes straight away, and
// deleted by the event loop once the handler has returned. Tests flush the deferred deletes with
// ombrivo::test::flush_deferred_deletes().

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace ombrivo {

// Takes widget out of its parent's layout, hides it and deletes it when control returns to the
// event loop. A null widget is ignored.
void dispose_later(QWidget* widget);

// A container that shows at most one widget and lets it fill the container: the main window's
// mounted view, the workspace's detail area. Never two widgets in one cell.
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
