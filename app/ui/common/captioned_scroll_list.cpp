/*
 * Stacks row widgets in a scrolling column under an optional caption strip, all on one rounded
 * surface. The column layout is the only record of the rows: adding inserts into it, and listing,
 * counting and clearing walk it and pick out the items that hold a widget. This relies on the
 * stretch added at construction staying the last item.
 */
#include "ui/common/captioned_scroll_list.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/common/view_lifetime.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

CaptionedScrollList::CaptionedScrollList(const QString& caption, QWidget* parent, Colour surface)
    : QFrame(parent),
      caption_(plain_label(QString(), this)),
      scroll_(new QScrollArea(this)),
      content_(new QWidget()),
      column_(new QVBoxLayout(content_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    caption_->setAlignment(Qt::AlignCenter);
    caption_->setContentsMargins(6, 3, 6, 3);
    // The qualifier is needed: the member set_surface hides the free function of the same name.
    ombrivo::set_surface(caption_, Colour::caption_band, 6);
    set_text_colour(caption_, Colour::text);
    layout->addWidget(caption_);
    set_caption(caption);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_->setContentsMargins(2, 2, 2, 2);
    column_->setSpacing(5);
    // Must stay the last item, since add_row inserts just before it.
    column_->addStretch(1);
    // The scroll area takes ownership of the content here; it was created without a parent.
    scroll_->setWidget(content_);
    // setWidget turns the content's fill on; the list's own surface shows through instead.
    scroll_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    content_->setAttribute(Qt::WA_StyledBackground, false);
    layout->addWidget(scroll_, 1);

    set_surface(surface);
}

void CaptionedScrollList::set_caption(const QString& caption) {
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
}

void CaptionedScrollList::set_surface(Colour surface) {
    ombrivo::set_surface(this, surface, 6);
}

void CaptionedScrollList::add_row(QWidget* row) {
    // With two rows the count is 3, stretch included, so the new row goes in at index 2.
    column_->insertWidget(column_->count() - 1, row);
}

void CaptionedScrollList::clear_rows() {
    // rows() returns a separate list, so taking items out of the layout does not upset the loop.
    // The count is 0 on return, although the widgets are still waiting to be deleted.
    for (QWidget* row : rows()) {
        column_->removeWidget(row);
        dispose_later(row);
    }
}

QList<QWidget*> CaptionedScrollList::rows() const {
    QList<QWidget*> result;
    for (int i = 0; i < column_->count(); ++i) {
        // The stretch has no widget, so it is skipped here.
        if (QWidget* w = column_->itemAt(i)->widget(); w != nullptr) {
            result.append(w);
        }
    }
    return result;
}

int CaptionedScrollList::row_count() const {
    return static_cast<int>(rows().size());
}

}  // namespace ombrivo
