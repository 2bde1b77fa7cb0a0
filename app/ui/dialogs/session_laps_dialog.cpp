/*
 * Asks for a number of laps in a small modal window and holds the answer in result_. The
 * constructor builds and places the window; on_confirm fills result_ and accepts, while reject
 * empties it, so a held value means the prompt was confirmed.
 */
#include "ui/dialogs/session_laps_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc/numbers.h"
#include "ui/common/appearance.h"
#include "ui/common/view_text.h"

namespace ombrivo {

namespace {

constexpr int DIALOG_WIDTH = 350;   // px
constexpr int DIALOG_HEIGHT = 200;  // px
constexpr std::int64_t DEFAULT_LAPS = 10;

}  // namespace

SessionLapsDialog::SessionLapsDialog(QWidget* parent)
    : QDialog(parent), entry_(new QLineEdit), btn_confirm_(new QPushButton) {
    setWindowTitle(ui_text("laps_dialog_title"));
    setModal(true);
    resize(DIALOG_WIDTH, DIALOG_HEIGHT);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* question = new QLabel(ui_text("laps_dialog_question"));
    question->setTextFormat(Qt::PlainText);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    set_pixel_font(question, 13, FontStyle::bold);
    column->addWidget(question);

    entry_->setText(QStringLiteral("10"));
    entry_->setAlignment(Qt::AlignCenter);
    entry_->setFixedWidth(100);
    column->addWidget(entry_, 0, Qt::AlignHCenter);

    btn_confirm_->setText(ui_text("confirm"));
    // Return confirms what was typed, as in any dialog; Escape cancels (reject).
    btn_confirm_->setAutoDefault(false);
    btn_confirm_->setDefault(true);
    set_button_style(btn_confirm_, ButtonStyle::theme);
    column->addWidget(btn_confirm_, 0, Qt::AlignHCenter);
    connect(btn_confirm_, &QPushButton::clicked, this, &SessionLapsDialog::on_confirm);

    if (parent != nullptr) {
        const QWidget* over = parent->window();
        const QPoint origin = over->mapToGlobal(QPoint(0, 0));
        // Centres on the parent's top-level window, not on the parent widget itself. A window 1000
        // px wide at x = 100 gives 100 + 500 - 175 = 425 as the left edge.
        move(origin.x() + over->width() / 2 - DIALOG_WIDTH / 2,
             origin.y() + over->height() / 2 - DIALOG_HEIGHT / 2);
    }
    entry_->setFocus();
    entry_->selectAll();
}

void SessionLapsDialog::on_confirm() {
    // result_ is set before accept(), which ends exec() and lets the caller read it.
    result_ = parse_whole(entry_->text().toStdString()).value_or(DEFAULT_LAPS);
    accept();
}

void SessionLapsDialog::on_cancel() {
    reject();
}

// QDialog sends Escape and the window's close control through this virtual, and on_cancel calls it
// too, so clearing result_ here covers those ways out.
void SessionLapsDialog::reject() {
    result_.reset();
    QDialog::reject();
}

}  // namespace ombrivo
