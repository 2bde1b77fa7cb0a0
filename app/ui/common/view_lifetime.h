#pragma once

// Removing a widget from inside one of its own handlers.
//
// Deleting a widget while one of its signals runs (the close button of a view, the language menu
// that rebuilds its view, a card clearing its list) crashes when control returns into it. Such a
// widget is taken out of its layout and hidden at once, so the screen changes straight away, and
// deleted by the event loop once the handler has returned. Tests flush the deferred deletes with
// ombrivo::test::flush_deferred_deletes().

class QWidget;

namespace ombrivo {

// Takes widget out of its parent's layout, hides it and deletes it when control returns to the
// event loop. A null widget is ignored.
void dispose_later(QWidget* widget);

}  // namespace ombrivo
