/*
 * Swaps the widget inside a SingleSlot from a button that sits in the widget being replaced. The
 * slot stretches its widget to its own size, hides the old one at once and deletes it later, when
 * deferred deletes run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "support/qt/widget_helpers.h"
#include "ui/common/single_slot.h"

namespace ombrivo {
namespace {

TEST(SingleSlot, ShowsOneWidgetThatFillsItAndSwapsFromInsideItsHandler) {
    SingleSlot slot;
    slot.resize(400, 300);
    slot.show();
    auto* first = new QWidget;
    auto* button = new QPushButton("close", first);
    slot.replace(first);
    QPointer<QWidget> old = first;
    QPointer<QWidget> sheet;
    QObject::connect(button, &QPushButton::clicked, &slot, [&]() {
        sheet = new QWidget;
        slot.replace(sheet);
    });
    QApplication::processEvents();
    EXPECT_EQ(first->size(), slot.size());

    test::left_click(button);
    EXPECT_EQ(slot.current(), sheet);
    // Only hidden so far: deleting it at once would destroy the button whose click handler is
    // still running.
    EXPECT_FALSE(old->isVisible());
    test::flush_deferred_deletes();
    EXPECT_TRUE(old.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->size(), slot.size());

    // Null empties the slot, and the last widget is deleted the same way.
    slot.replace(nullptr);
    test::flush_deferred_deletes();
    EXPECT_EQ(slot.current(), nullptr);
    EXPECT_TRUE(sheet.isNull());
}

}  // namespace
}  // namespace ombrivo
