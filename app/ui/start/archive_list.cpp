#include "ui/start/archive_list.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "ui/common/appearance.h"
#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

constexpr int CARD_GAP = 5;     // px between two cards
constexpr int LIST_MARGIN = 2;  // px around the cards

// Paints a row's card with a gap below it; everything else of an item view's look (focus,
// hover, selection) stays away, as the cards show their selection themselves.
class ArchiveCardDelegate : public QAbstractItemDelegate {
  public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (const ArchiveCard* card = card_of(index); card != nullptr) {
            card->paint(*painter, option.rect.adjusted(0, 0, 0, -CARD_GAP));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                   const QModelIndex& index) const override {
        // No width of its own: the list gives every card its full width.
        const ArchiveCard* card = card_of(index);
        return card == nullptr ? QSize() : QSize(0, card->height() + CARD_GAP);
    }

  private:
    static const ArchiveCard* card_of(const QModelIndex& index) {
        return static_cast<const ArchiveCard*>(index.internalPointer());
    }
};

}  // namespace

// The cards as rows; each index carries its card.
class ArchiveListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(cards_.size());
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        if (parent.isValid() || column != 0 || row < 0 || row >= rowCount(parent)) {
            return {};
        }
        return createIndex(row, column, cards_[static_cast<std::size_t>(row)].get());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        return static_cast<const ArchiveCard*>(index.internalPointer())->accessible_text();
    }

    void set_cards(std::vector<std::unique_ptr<ArchiveCard>> cards) {
        beginResetModel();
        cards_ = std::move(cards);
        endResetModel();
    }

    const std::vector<std::unique_ptr<ArchiveCard>>& cards() const { return cards_; }

  private:
    std::vector<std::unique_ptr<ArchiveCard>> cards_;
};

ArchiveListView::ArchiveListView(QWidget* parent)
    : CardListView(ArchiveCard::CORNER_RADIUS, parent) {
    // An item view steps by a whole card; a wheel notch moves the list as far as the program's
    // other scroll lists instead.
    verticalScrollBar()->setSingleStep(20);
    setResizeMode(QListView::Adjust);
    setMouseTracking(false);
    // The list's own surface shows through between and around the cards.
    setAutoFillBackground(false);
    setViewportMargins(LIST_MARGIN, LIST_MARGIN, LIST_MARGIN, LIST_MARGIN);
}

bool ArchiveListView::press_card(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    event->accept();
    if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid()) {
        set_mark(index.row());
        emit card_chosen(index.row());
    }
    return true;
}

void ArchiveListView::mousePressEvent(QMouseEvent* event) {
    if (!press_card(event)) {
        QListView::mousePressEvent(event);
    }
}

void ArchiveListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!press_card(event)) {
        QListView::mouseDoubleClickEvent(event);
    }
}

void ArchiveListView::mark_moved(int row) {
    emit card_chosen(row);
}

void ArchiveListView::mark_activated(int row) {
    emit card_chosen(row);
}

QRect ArchiveListView::card_in_row(const QRect& row_rect) const {
    return row_rect.adjusted(0, 0, 0, -CARD_GAP);
}

ArchiveList::ArchiveList(const QString& caption, QWidget* parent)
    : QFrame(parent),
      caption_(plain_label(caption, this)),
      note_(plain_label(QString(), this)),
      view_(new ArchiveListView(this)),
      model_(new ArchiveListModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    caption_->setAlignment(Qt::AlignCenter);
    caption_->setContentsMargins(6, 3, 6, 3);
    set_surface(caption_, Colour::caption_band, 6);
    set_text_colour(caption_, Colour::text);
    layout->addWidget(caption_);

    set_pixel_font(note_, 13, FontStyle::italic);
    set_text_colour(note_, Colour::muted_text);
    note_->setContentsMargins(LIST_MARGIN + 6, LIST_MARGIN + 6, 6, 6);
    note_->hide();
    layout->addWidget(note_);

    view_->setModel(model_);
    view_->setItemDelegate(new ArchiveCardDelegate(view_));
    layout->addWidget(view_, 1);
    // While the note stands in for the hidden view, the spare height goes below the note.
    layout->addStretch(0);
    connect(view_, &ArchiveListView::card_chosen, this, &ArchiveList::card_chosen);

    set_surface(this, Colour::well, 6);
    // The cards read their colours when painted; a new look only has to repaint them.
    connect(&Appearance::instance(), &Appearance::mode_changed, this, [this] { repaint_cards(); });
}

ArchiveList::~ArchiveList() = default;

void ArchiveList::set_cards(std::vector<std::unique_ptr<ArchiveCard>> cards) {
    model_->set_cards(std::move(cards));
    note_->hide();
    view_->show();
    view_->scrollToTop();
}

void ArchiveList::show_note(const QString& note) {
    model_->set_cards({});
    set_plain_text(note_, note);
    view_->hide();
    note_->show();
}

void ArchiveList::repaint_cards() {
    view_->viewport()->update();
}

const std::vector<std::unique_ptr<ArchiveCard>>& ArchiveList::cards() const {
    return model_->cards();
}

QRect ArchiveList::card_rect(int row) const {
    return view_->card_rect(row);
}

}  // namespace ombrivo
