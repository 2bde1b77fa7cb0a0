/*
 * Checks a captioned list whose rows are added and cleared while it is shown. Rows are ordinary
 * widgets handed to add_row; clear_rows takes them out of the list at once but leaves their
 * deletion to the event loop, so a row can clear the list from its own click handler.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "support/qt/widget_helpers.h"
#include "ui/common/captioned_scroll_list.h"

namespace ombrivo {
namespace {

class CaptionedScrollListTest : public ::testing::Test {
  protected:
    CaptionedScrollListTest() : list("Archivi rilevati") {
        list.resize(300, 400);
        // isVisible() is true only when the parents are shown too, so the caption checks need
        // this.
        list.show();
    }

    CaptionedScrollList list;
};

TEST_F(CaptionedScrollListTest, RowsStackAtTheTopAsWideAsTheList) {
    auto* first = new QLabel("one");
    auto* second = new QLabel("two");
    list.add_row(first);
    list.add_row(second);
    // Lets the layout run first; until then the rows have no final positions to compare.
    QApplication::processEvents();
    EXPECT_EQ(list.rows(), QList<QWidget*>({first, second}));
    EXPECT_LT(first->y(), second->y());
    EXPECT_LT(second->geometry().bottom(), 100);  // the closing stretch keeps them up
    EXPECT_GT(first->width(), list.scroll_area()->viewport()->width() - 10);
    EXPECT_TRUE(list.scroll_area()->widgetResizable());
}

TEST_F(CaptionedScrollListTest, CaptionIsPlainTextAndEmptyHidesIt) {
    EXPECT_EQ(list.caption_label()->text(), "Archivi rilevati");
    EXPECT_EQ(list.caption_label()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(list.caption_label()->isVisible());
    list.set_caption("");
    EXPECT_FALSE(list.caption_label()->isVisible());
}

TEST_F(CaptionedScrollListTest, ClearEmptiesAtOnceAndDeletesLater) {
    QPointer<QWidget> row = new QLabel("row");
    list.add_row(row);
    list.clear_rows();
    EXPECT_EQ(list.row_count(), 0);
    // Reading the row is still valid here because only the deferred delete, flushed next, destroys
    // it.
    EXPECT_FALSE(row->isVisible());
    test::flush_deferred_deletes();
    EXPECT_TRUE(row.isNull());
}

TEST_F(CaptionedScrollListTest, RowHandlerMayClearItsOwnList) {
    auto* button = new QPushButton("refresh");
    QObject::connect(button, &QPushButton::clicked, &list, [this]() {
        // The button is still emitting clicked at this point, so deleting it immediately would
        // destroy the sender under its own signal.
        list.clear_rows();
        list.add_row(new QLabel("new"));
    });
    list.add_row(button);
    QPointer<QPushButton> guard = button;
    test::left_click(button);
    test::flush_deferred_deletes();
    EXPECT_TRUE(guard.isNull());
    ASSERT_EQ(list.row_count(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(list.rows()[0])->text(), "new");
}

}  // namespace
}  // namespace ombrivo
