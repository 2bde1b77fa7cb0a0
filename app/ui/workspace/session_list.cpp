#include "ui/workspace/session_list.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "ui/common/appearance.h"
#include "ui/common/card_list_view.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr int CARD_HEIGHT = 45;  // px
constexpr int CARD_GAP = 5;      // px between two cards
constexpr int LIST_MARGIN = 2;   // px around the column of cards
constexpr int CARD_RADIUS = 6;   // px
constexpr int TEXT_MARGIN_X = 10;
constexpr int TEXT_MARGIN_Y = 4;

// A row's height holds its card and the gap under it; the first card keeps the list's margin
// above it.
constexpr int ROW_HEIGHT = CARD_HEIGHT + CARD_GAP;

QRect card_in(const QRect& row_rect) {
    return row_rect.adjusted(LIST_MARGIN, LIST_MARGIN, -LIST_MARGIN, LIST_MARGIN - CARD_GAP);
}

}  // namespace

class SessionListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
            return {};
        }
        const QString& name = rows_[static_cast<std::size_t>(index.row())].name;
        return role == Qt::ToolTipRole ? literal_tooltip(name) : name;
    }

    void set_rows(std::vector<SessionList::Row> rows) {
        const bool same_ids = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                         [](const auto& a, const auto& b) { return a.id == b.id; });
        if (same_ids) {
            // The same cards with new texts: the view keeps its scroll position.
            rows_ = std::move(rows);
            if (!rows_.empty()) {
                emit dataChanged(index(0), index(rowCount() - 1));
            }
            return;
        }
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    void set_active(std::optional<std::int64_t> id) {
        const int before = active_row();
        active_ = id;
        for (const int row : {before, active_row()}) {
            if (row >= 0) {
                emit dataChanged(index(row), index(row));
            }
        }
    }

    int active_row() const {
        if (!active_) {
            return -1;
        }
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [this](const auto& row) { return row.id == *active_; });
        return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
    }

    const SessionList::Row& row(int index) const {
        return rows_.at(static_cast<std::size_t>(index));
    }

  private:
    std::vector<SessionList::Row> rows_;
    std::optional<std::int64_t> active_;
};

namespace {

// Paints one card: its surface, the name in bold and the best lap under it, each line cut with an
// ellipsis at the card's edge rather than widening the list (the name is the card's tooltip).
class SessionCardDelegate : public QStyledItemDelegate {
  public:
    SessionCardDelegate(const SessionListModel& model, QObject* parent)
        : QStyledItemDelegate(parent),
          model_(model),
          name_font_(pixel_font(13, FontStyle::bold)),
          lap_font_(pixel_font(10)) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, ROW_HEIGHT};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const SessionList::Row& row = model_.row(index.row());
        const Appearance& look = Appearance::instance();
        const QRect card = card_in(option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath surface;
        surface.addRoundedRect(QRectF(card), CARD_RADIUS, CARD_RADIUS);
        painter->fillPath(
            surface,
            look.colour(index.row() == model_.active_row() ? Colour::card_active : Colour::card));

        // The two lines share the card's inner height as a column layout shares it between two
        // labels: each its own line height and half of what is left, the text centred in it.
        const QRect inner =
            card.adjusted(TEXT_MARGIN_X, TEXT_MARGIN_Y, -TEXT_MARGIN_X, -TEXT_MARGIN_Y);
        const int name_height = QFontMetrics(name_font_).height();
        const int lap_height = QFontMetrics(lap_font_).height();
        const int spare = std::max(0, inner.height() - name_height - lap_height);
        const QRect name_rect(inner.left(), inner.top(), inner.width(), name_height + spare / 2);
        const QRect lap_rect(inner.left(), name_rect.bottom() + 1, inner.width(),
                             inner.bottom() - name_rect.bottom());
        painter->setFont(name_font_);
        painter->setPen(look.colour(Colour::text));
        painter->drawText(
            name_rect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(name_font_).elidedText(row.name, Qt::ElideRight, name_rect.width()));
        painter->setFont(lap_font_);
        painter->setPen(look.colour(Colour::caption_text));
        painter->drawText(
            lap_rect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(lap_font_).elidedText(row.lap, Qt::ElideRight, lap_rect.width()));
        painter->restore();
    }

  private:
    const SessionListModel& model_;
    QFont name_font_;
    QFont lap_font_;
};

}  // namespace

// The column of cards. A press on a card picks it at once (a double click is a second press),
// and so do Enter and Space on the card the keys marked; moving the mark picks nothing. The
// selected card stays in view while the list changes size, until the user scrolls or moves the
// mark.
class SessionListView : public CardListView {
  public:
    SessionListView(SessionListModel& model, std::function<void(std::int64_t)> on_pick,
                    QWidget* parent)
        : CardListView(CARD_RADIUS, parent), model_(model), on_pick_(std::move(on_pick)) {
        setModel(&model);
        setItemDelegate(new SessionCardDelegate(model, this));
        setUniformItemSizes(true);
        verticalScrollBar()->setSingleStep(ROW_HEIGHT / 2);
        // Only the user's own scrolling triggers slider actions.
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
                [this] { follow_active_ = false; });
    }

    void keep_active_in_view() {
        follow_active_ = true;
        scroll_to_active_row();
    }

    // No width of its own (a list view asks for 256 px): the sidebar's width comes from its
    // other parts, so the sheet beside it keeps its room at the window's smallest size.
    QSize sizeHint() const override { return {0, QListView::sizeHint().height()}; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            QListView::mousePressEvent(event);
            return;
        }
        event->accept();
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && card_in(visualRect(index)).contains(event->position().toPoint())) {
            set_mark(index.row());
            on_pick_(model_.row(index.row()).id);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

    void wheelEvent(QWheelEvent* event) override {
        follow_active_ = false;
        QListView::wheelEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QListView::resizeEvent(event);
        if (follow_active_) {
            scroll_to_active_row();
        }
    }

    void mark_moved(int /*row*/) override { follow_active_ = false; }
    void mark_activated(int row) override { on_pick_(model_.row(row).id); }
    int mark_origin() const override { return model_.active_row(); }
    QRect card_in_row(const QRect& row_rect) const override { return card_in(row_rect); }

  private:
    void scroll_to_active_row() {
        const int row = model_.active_row();
        if (row >= 0) {
            scrollTo(model_.index(row), QAbstractItemView::EnsureVisible);
        }
    }

    SessionListModel& model_;
    std::function<void(std::int64_t)> on_pick_;
    bool follow_active_ = false;
};

SessionList::SessionList(const QString& caption, const QString& empty_text, QWidget* parent)
    : QFrame(parent),
      caption_(plain_label(caption, this)),
      empty_(plain_label(empty_text, this)),
      model_(new SessionListModel(this)),
      view_(nullptr) {
    view_ = new SessionListView(
        *model_, [this](std::int64_t id) { emit picked(id); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    set_surface(this, Colour::frame, 6);

    caption_->setAlignment(Qt::AlignCenter);
    caption_->setContentsMargins(6, 3, 6, 3);
    set_surface(caption_, Colour::caption_band, 6);
    set_text_colour(caption_, Colour::text);
    caption_->setVisible(!caption.isEmpty());
    layout->addWidget(caption_);

    set_pixel_font(empty_, 13, FontStyle::italic);
    set_text_colour(empty_, Colour::muted_text);
    empty_->setContentsMargins(LIST_MARGIN, LIST_MARGIN, LIST_MARGIN, LIST_MARGIN);
    layout->addWidget(empty_);
    layout->addWidget(view_, 1);
    // While the list is empty its note sits under the caption, and the rest stays empty.
    for (QLabel* label : {caption_, empty_}) {
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    layout->addStretch(0);
    set_rows({});

    // The cards are painted in the colours of the look in force.
    connect(&Appearance::instance(), &Appearance::mode_changed, view_->viewport(),
            [this] { view_->viewport()->update(); });
}

SessionList::~SessionList() = default;

void SessionList::set_rows(std::vector<Row> rows) {
    const bool empty = rows.empty();
    model_->set_rows(std::move(rows));
    empty_->setVisible(empty);
    view_->setVisible(!empty);
}

void SessionList::set_active(std::optional<std::int64_t> id) {
    model_->set_active(id);
    scroll_to_active();
}

void SessionList::scroll_to_active() {
    view_->keep_active_in_view();
}

int SessionList::row_count() const {
    return model_->rowCount();
}

const SessionList::Row& SessionList::row(int index) const {
    return model_->row(index);
}

bool SessionList::is_active(int index) const {
    return index >= 0 && index == model_->active_row();
}

QRect SessionList::card_rect(int index) const {
    return view_->card_rect(index);
}

int SessionList::fully_visible_cards() const {
    if (view_->isHidden()) {
        return 0;
    }
    const QRect visible = view_->viewport()->rect();
    int count = 0;
    for (int i = 0; i < row_count(); ++i) {
        count += visible.contains(card_rect(i)) ? 1 : 0;
    }
    return count;
}

QListView* SessionList::view() const {
    return view_;
}

}  // namespace ombrivo
