/*
 * Lets a view remove itself with dispose_later from its own button's handler. The view leaves the
 * layout and the screen at once, but is deleted only when deferred deletes run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/qt/widget_helpers.h"
#include "ui/common/view_lifetime.h"

namespace ombrivo {
namespace {

TEST(ViewLifetime, ViewRemovesItselfFromItsOwnButtonHandler) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QPointer<QWidget> view = new QWidget(&window);
    layout->addWidget(view);
    auto* close = new QPushButton("close", view);
    QPointer<QWidget> replacement;
    QObject::connect(close, &QPushButton::clicked, &window, [&]() {
        dispose_later(view);
        // The replacement can enter the layout straight away, because the old view no longer takes
        // up room there.
        replacement = new QWidget(&window);
        layout->addWidget(replacement);
    });
    window.show();

    test::left_click(close);
    ASSERT_FALSE(view.isNull());  // still there while its handler may run
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(layout->indexOf(view), -1);
    test::flush_deferred_deletes();
    EXPECT_TRUE(view.isNull());
    EXPECT_FALSE(replacement.isNull());
    // Null is accepted and does nothing.
    dispose_later(nullptr);
}

}  // namespace
}  // namespace ombrivo
