#include "ui/sheet/notes_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/common/widget_text.h"
#include "ui/view_text.h"

namespace ombrivo {

NotesTab::NotesTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    auto* lap_row = new QHBoxLayout;
    lap_row->addWidget(plain_label(ui_text("best_lap_time")), 1);
    ent_best_lap_ = new QLineEdit;
    ent_best_lap_->setPlaceholderText(QStringLiteral("es. 1:56.230"));
    lap_row->addWidget(ent_best_lap_, 5);
    column->addLayout(lap_row);

    QFrame* notes = sheet::panel();
    auto* notes_column = new QVBoxLayout(notes);
    notes_column->setContentsMargins(14, 12, 14, 14);
    notes_column->setSpacing(8);
    notes_column->addWidget(sheet::section_title(ui_text("session_notes_section")));
    txt_notes_ = new QPlainTextEdit;
    notes_column->addWidget(txt_notes_, 1);
    column->addWidget(notes, 1);
}

void NotesTab::populate() {
    ent_best_lap_->setText(to_qstring(session().best_lap_time));
    txt_notes_->setPlainText(to_qstring(session().notes));
    txt_notes_->moveCursor(QTextCursor::Start);
}

void NotesTab::copy_to_session() {
    session().best_lap_time = trimmed_text(ent_best_lap_->text());
    // The raw text keeps what the box shows: toPlainText() would turn no-break spaces into
    // blanks. Block ends (U+2029) and the line separators Shift+Enter types (U+2028) become "\n",
    // the line break every other reader of the archive and of exported ZIPs knows.
    QString text = txt_notes_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    session().notes = trimmed_text(text);
}

}  // namespace ombrivo
