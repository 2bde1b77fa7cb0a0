// Renders a sheet of the UI kit's widgets in the dark and the light appearance to PNG files, so
// that anyone can look at what the views are built from.
//   render_ui_kit [output folder]   writes ui_kit_dark.png and ui_kit_light.png (default: .)

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

#include "png_output.h"
#include "ui/common/appearance.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/common/card.h"
#include "ui/common/choice_box.h"
#include "ui/common/option_menu.h"
#include "ui/common/segmented_button.h"
#include "ui/common/widget_text.h"

namespace {

using namespace ombrivo;

// Builds one window of sample widgets and saves it once per look, with an open menu painted into
// its corner. Four functions each return a parentless column, for buttons, inputs, cards and
// lists, and colours; sheet() puts them side by side and thereby hands them to the window.
// draw_all keeps that one window through both looks, so the second picture also shows how existing
// widgets follow a change of look. The sample texts are fixed Italian or English strings and don't
// pass through the translations.
QLabel* heading(const QString& text) {
    QLabel* label = plain_label(text);
    set_pixel_font(label, 14, FontStyle::bold);
    return label;
}

// Gives each style a row of its own, with the enabled button on the left and the same button
// disabled on the right. A new style needs only an entry in the table.
QWidget* buttons_column() {
    auto* column = new QWidget;
    auto* grid = new QGridLayout(column);
    grid->addWidget(heading("Buttons"), 0, 0, 1, 2);
    const std::pair<ButtonStyle, const char*> styles[] = {
        {ButtonStyle::theme, "Seleziona"},      {ButtonStyle::accent, "Apri"},
        {ButtonStyle::neutral, "Aggiorna"},     {ButtonStyle::neutral_strong, "Chiudi"},
        {ButtonStyle::danger, "Elimina"},       {ButtonStyle::success, "Esporta"},
        {ButtonStyle::info, "Importa"},         {ButtonStyle::confirm, "Salva e chiudi"},
        {ButtonStyle::muted, "Annulla"},        {ButtonStyle::advice, "Suggerisci"},
        {ButtonStyle::chart, "Genera grafico"},
    };
    // Row 0 holds the heading. The eleven styles fill rows 1 to 11, which leaves row at 12 after
    // the loop.
    int row = 1;
    for (const auto& [style, text] : styles) {
        for (int col = 0; col < 2; ++col) {
            auto* button = new QPushButton(QString::fromUtf8(text));
            // The theme entry is left untouched, so it shows how a button looks when no style is
            // ever set on it.
            if (style != ButtonStyle::theme) {
                set_button_style(button, style);
            }
            set_pixel_font(button, 13, FontStyle::bold);
            button->setEnabled(col == 0);
            grid->addWidget(button, row, col);
        }
        ++row;
    }
    // The empty row after the last button takes the spare height, which keeps the buttons together
    // at the top.
    grid->setRowStretch(row, 1);
    return column;
}

QWidget* inputs_column() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(heading("Inputs"));
    auto* entry = new QLineEdit;
    entry->setText("Mario");
    layout->addWidget(entry);
    auto* hinted = new QLineEdit;
    // A placeholder shows only while the field is empty, so no text is set here; the hinted choice
    // box below is left without a value for the same reason.
    hinted->setPlaceholderText("es. 1013 hPa");
    layout->addWidget(hinted);
    auto* box = new ChoiceBox({"10", "12", "17"});
    box->set_text("17");
    layout->addWidget(box);
    auto* hinted_box = new ChoiceBox({"Honda", "Yamaha"});
    hinted_box->set_placeholder_text("Marca");
    layout->addWidget(hinted_box);
    auto* read_only = new ChoiceBox({"Sessione 1", "Sessione 2"});
    read_only->set_editable(false);
    // The index counts from zero, so this selects "Sessione 2".
    read_only->set_current_index(1);
    layout->addWidget(read_only);
    auto* disabled_box = new ChoiceBox({"Iniezione"});
    disabled_box->set_text("Iniezione");
    disabled_box->setEnabled(false);
    layout->addWidget(disabled_box);
    auto* menu_row = new QHBoxLayout;
    // This one appears closed. The open menu in the picture comes from a separate OptionMenu in
    // draw_all.
    auto* language = new OptionMenu({"IT", "EN", "FR", "DE", "ES"});
    menu_row->addWidget(language);
    auto* theme = new SegmentedButton({"Scuro", "Chiaro"});
    theme->set_value("Scuro");
    menu_row->addWidget(theme);
    menu_row->addStretch(1);
    layout->addLayout(menu_row);
    auto* clutch = new SegmentedButton({"OEM", "STM", "SUTER"});
    clutch->set_value("STM");
    // The alignment keeps the control at its preferred width; without it the layout would offer it
    // the whole column.
    layout->addWidget(clutch, 0, Qt::AlignLeft);
    auto* check = new QCheckBox("Frizione antisaltellamento");
    check->setChecked(true);
    layout->addWidget(check);
    layout->addWidget(new QCheckBox("Sessione di gara"));
    auto* notes = new QTextEdit;
    notes->setPlainText("Gomma posteriore al limite dopo 12 giri.\nProvare +1 click.");
    // A text edit takes whatever height it can get, so it is fixed here to leave room for the rest
    // of the column. The tab widget below is held down in the same way.
    notes->setFixedHeight(60);
    layout->addWidget(notes);
    auto* tabs = new QTabWidget;
    for (const char* title : {"Condizioni", "Gomme", "Forcella", "Note"}) {
        auto* page = new QWidget;
        auto* page_layout = new QVBoxLayout(page);
        // Only the first page can be seen in the picture, since the current tab is never changed.
        page_layout->addWidget(plain_label("Pagina " + QString::fromUtf8(title)));
        tabs->addTab(page, QString::fromUtf8(title));
    }
    tabs->setFixedHeight(90);
    layout->addWidget(tabs);
    layout->addStretch(1);
    return column;
}

// Builds a card with a bold title over smaller details. The compact flag goes to the card and also
// picks the colour of the details, caption_text when set and detail_text when not; active affects
// only the card itself. The card has no parent until a list takes it as a row.
Card* archive_card(const QString& title, const QString& details, bool active, bool compact) {
    auto* card = new Card;
    card->set_active(active);
    card->set_compact(compact);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, 6, 10, 6);
    QLabel* title_label = plain_label(title);
    set_pixel_font(title_label, 13, FontStyle::bold);
    layout->addWidget(title_label);
    QLabel* details_label = plain_label(details);
    set_pixel_font(details_label, 11);
    set_text_colour(details_label, compact ? Colour::caption_text : Colour::detail_text);
    layout->addWidget(details_label);
    return card;
}

QWidget* surfaces_column() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(heading("Cards and lists"));
    auto* list = new CaptionedScrollList("Archivi rilevati", nullptr, Colour::well);
    // The two cards differ in their active flag, so both states can be compared. The second also
    // has tags in its details, which shows how a plain label treats markup.
    list->add_row(archive_card(
        "Mugello - R6", "Pilota: Mario Rossi\nData: 2024-05-12 | Sessioni: 4", false, false));
    list->add_row(
        archive_card("Misano - ZX-10R",
                     "Pilota: Anna Bianchi\nOrganizzatore: <b>Club</b>\nData: 2024-04-02 | "
                     "Sessioni: 2",
                     true, false));
    list->setFixedHeight(230);
    layout->addWidget(list);
    auto* sessions = new CaptionedScrollList("Sessioni disponibili");
    auto* first = archive_card("Libere 1", "1:56.230", false, true);
    first->setFixedHeight(45);
    sessions->add_row(first);
    auto* second = archive_card("Qualifiche", "Senza tempo", true, true);
    second->setFixedHeight(45);
    sessions->add_row(second);
    // A row need not be a Card: this plain label is added through the same call, as the note a
    // list would show when it has no sessions.
    auto* none = plain_label("Nessuna sessione");
    set_pixel_font(none, 13, FontStyle::italic);
    set_text_colour(none, Colour::muted_text);
    sessions->add_row(none);
    sessions->setFixedHeight(190);
    layout->addWidget(sessions);
    layout->addStretch(1);
    return column;
}

// Shows the colour roles in two groups: first as the background of a label, then as the colour of
// its text. Each label names its own role, so a wrong shade in the picture can be traced to the
// role to change.
QWidget* tones_column() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(heading("Surfaces and text"));
    const std::pair<Colour, const char*> surfaces[] = {
        {Colour::panel, "panel"},
        {Colour::sidebar, "sidebar"},
        {Colour::card, "card"},
        {Colour::well, "well"},
        {Colour::band, "band"},
        {Colour::frame, "frame"},
        {Colour::frame_inner, "frame_inner"},
    };
    for (const auto& [role, name] : surfaces) {
        QLabel* label = plain_label(QString::fromUtf8(name));
        label->setContentsMargins(8, 4, 8, 4);
        set_surface(label, role, 8);
        layout->addWidget(label);
    }
    const std::pair<Colour, const char*> tones[] = {
        {Colour::text, "text"},
        {Colour::caption_text, "caption_text: Filtra per moto"},
        {Colour::detail_text, "detail_text: Pilota: Mario"},
        {Colour::muted_text, "muted_text: Sessione attuale"},
        {Colour::meta_text, "meta_text: Data | Meteo"},
        {Colour::accent_text, "accent_text: Gomma anteriore"},
        {Colour::accent_fixed_text, "accent_fixed_text: v1.0.1"},
        {Colour::positive_text, "positive_text: Giri rimasti 12"},
        {Colour::error_text, "error_text: Errore"},
        {Colour::separator_text, "separator_text: \u2500\u2500 Molla \u2500\u2500"},
        {Colour::rule_text, "rule_text: \u2500\u2500\u2500\u2500\u2500\u2500"},
        {Colour::subdued_text, "subdued_text: Attuale"},
    };
    for (const auto& [role, name] : tones) {
        QLabel* label = plain_label(QString::fromUtf8(name));
        set_pixel_font(label, 12, FontStyle::bold);
        set_text_colour(label, role);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return column;
}

// Returns the window hidden and without a parent, so the caller must show and delete it. Adding
// the columns to its layout makes them its children, and they are freed with it.
QWidget* sheet() {
    auto* window = new QWidget;
    auto* layout = new QHBoxLayout(window);
    layout->addWidget(buttons_column());
    layout->addWidget(inputs_column());
    layout->addWidget(surfaces_column());
    layout->addWidget(tones_column());
    window->resize(1180, 640);
    return window;
}

// The window as drawn, with the open menu painted where it would appear (popups are windows
// of their own, so a grab of the window misses them).
QImage with_menu(QWidget* window, QMenu* open_menu) {
    QImage image = window->grab().toImage();
    if (open_menu != nullptr) {
        // grab() draws a widget into a pixmap even if it was never shown, so the menu needs no
        // popup on the screen.
        const QImage menu = open_menu->grab().toImage();
        QPainter painter(&image);
        // Leaves a margin of 20 to the right and bottom edges. For a window of 1180 by 640 and a
        // menu of 120 by 150, the menu's top left corner lands at 1040, 470.
        painter.drawImage(window->width() - menu.width() - 20,
                          window->height() - menu.height() - 20, menu);
    }
    return image;
}

bool draw_all(const QDir& out) {
    Appearance& look = Appearance::instance();
    QWidget* window = sheet();
    window->show();
    // Never shown itself; it exists only to supply the menu, and must live until the last picture
    // is made.
    OptionMenu menu_owner({"IT", "EN", "FR", "DE", "ES"});
    menu_owner.resize(120, 30);
    bool ok = true;
    for (const char* mode : {"dark", "light"}) {
        look.set_mode(QString::fromUtf8(mode));
        // Lets Qt deliver the events that the change of look has queued, so that the grab below
        // finds the widgets up to date.
        QApplication::processEvents();
        // Qt polishes a widget when it is first shown, and this menu never is, so it is done by
        // hand. The size is computed afterwards because it depends on the style and font, and
        // again for each look.
        menu_owner.choices_menu()->ensurePolished();
        menu_owner.choices_menu()->adjustSize();
        // The save stands to the left of the &&, so the light picture is still attempted after the
        // dark one has failed, while ok keeps the failure.
        ok = test::save_png(with_menu(window, menu_owner.choices_menu()), out,
                            QStringLiteral("ui_kit_%1.png").arg(QString::fromUtf8(mode))) &&
             ok;
    }
    // The window has no parent that would free it. Its columns and all their widgets go with it.
    delete window;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
